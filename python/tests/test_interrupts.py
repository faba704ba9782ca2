"""Ctrl-C during long work: KeyboardInterrupt soon after the signal, the engine as it was."""

import copy
import os
import signal
import threading
import time

import numpy as np
import pytest

import qorv

# Each call takes seconds or more uninterrupted (Ran2 draws its way through a discard).
LONG_CALLS = [
    ("Ran2.discard", qorv.Ran2, lambda engine: engine.discard(10**11)),
    ("Ran2.split", qorv.Ran2, lambda engine: engine.split(3, 10**11)),
    ("Ran1.random", qorv.Ran1, lambda engine: engine.random(2 * 10**8)),
    (
        "Ran3.integers",
        qorv.Ran3,
        lambda engine: engine.integers(7, size=2 * 10**8, dtype=np.int8),
    ),
    ("Ran2.random_raw", qorv.Ran2, lambda engine: engine.random_raw(2 * 10**8)),
    # Every worker stops, the calling thread's included, wherever each is in its slice.
    ("Ran1.random workers", qorv.Ran1, lambda engine: engine.random(2 * 10**8, workers=2)),
    (
        "Ran3.random_raw workers",
        qorv.Ran3,
        lambda engine: engine.random_raw(2 * 10**8, workers=2),
    ),
]
# Far more than a few milliseconds of polling, far less than any of the calls.
PROMPT = 1.5


@pytest.fixture(autouse=True)
def sigint_raises():
    """Python's own SIGINT handler, whatever the run began with: a process started in the
    background ignores SIGINT, and these calls would then run to their end."""
    previous = signal.signal(signal.SIGINT, signal.default_int_handler)
    yield
    signal.signal(signal.SIGINT, previous)


@pytest.mark.parametrize("what,engine_type,call", LONG_CALLS, ids=[c[0] for c in LONG_CALLS])
def test_sigint_interrupts_long_work_and_leaves_the_engine(what, engine_type, call):
    engine = engine_type(-1)
    engine.random(3)
    before = copy.copy(engine)
    timer = threading.Timer(0.05, os.kill, (os.getpid(), signal.SIGINT))
    start = time.monotonic()
    with pytest.raises(KeyboardInterrupt):
        timer.start()
        call(engine)
        timer.join()  # a signal that came after the call still lands in here
    elapsed = time.monotonic() - start
    assert engine == before and repr(engine) == repr(before), what
    assert elapsed < PROMPT, f"{what}: interrupted after {elapsed:.2f} s"


def test_a_handler_that_uses_the_busy_engine_is_refused():
    engine = qorv.Ran2(-1)
    used = []

    def handler(signum, frame):
        used.append(signum)
        engine()  # the engine's own lock is this thread's: refused, not a deadlock

    previous = signal.signal(signal.SIGALRM, handler)
    try:
        signal.setitimer(signal.ITIMER_REAL, 0.05)
        with pytest.raises(RuntimeError, match="signal handler"):
            engine.discard(10**11)
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, previous)
    assert used and engine == qorv.Ran2(-1)
