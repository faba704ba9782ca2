"""Engines shared between Python threads, and separate engines side by side."""

import threading

import numpy as np
import pytest

import qorv

THREADS = 8


def run_threads(work):
    """Runs work(i) on THREADS threads at once and returns their results in order. A worker's
    exception is raised here once every thread has ended, the lowest i's if several raise."""
    results = [None] * THREADS
    errors = [None] * THREADS
    start = threading.Barrier(THREADS)

    def run(i):
        try:
            start.wait()
            results[i] = work(i)
        except BaseException as error:  # whatever it is, the test must fail with it
            errors[i] = error

    threads = [threading.Thread(target=run, args=(i,)) for i in range(THREADS)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join(timeout=120)
        assert not thread.is_alive(), "a thread never finished: a deadlock"
    for error in errors:
        if error is not None:
            raise error
    return results


def test_a_worker_that_raises_fails_the_run():
    def work(i):
        if i == 3:
            raise ValueError("worker 3 failed")
        return i

    with pytest.raises(ValueError, match="worker 3 failed"):
        run_threads(work)


def mixed_draws(engine, i):
    """Scalar calls (which keep the GIL) between fills large enough to release it."""
    pieces = []
    for round_ in range(40):
        pieces.append(engine.random(3000 + 17 * i + round_))
        pieces.append(np.array([engine() for _ in range(25)], dtype=np.float32))
        pieces.append(engine.random(5))
    return np.concatenate(pieces)


def test_one_engine_shared_by_threads_hands_out_its_stream_once(engine_type):
    shared = engine_type(-21)
    taken = run_threads(lambda i: mixed_draws(shared, i))
    total = sum(len(piece) for piece in taken)
    # Locked draws are the serial stream dealt out in some order: each value exactly once.
    expected = engine_type(-21).random(total)
    assert np.array_equal(np.sort(np.concatenate(taken)), np.sort(expected))
    assert shared == engine_type(-21).split(2, total)[1]


def test_state_and_seed_between_draws_keep_the_engine_whole(engine_type):
    shared = engine_type(-22)
    lines = {engine_type(-22 - k).state for k in range(THREADS)}

    def work(i):
        for _ in range(50):
            shared.seed(-22 - i)
            shared.random(2000)
            shared.state = engine_type(-22 - i).state
        return shared.state

    run_threads(work)
    # Whatever the interleaving, the engine ends in one of the states set last, never a mixture.
    assert shared.state in lines


def test_separate_engines_on_threads_give_their_serial_draws(engine_type):
    parallel = run_threads(lambda i: engine_type(-30 - i).random(200000))
    for i, drawn in enumerate(parallel):
        assert np.array_equal(drawn, engine_type(-30 - i).random(200000))


def test_a_split_stream_over_threads_equals_the_serial_one():
    engine = qorv.Ran3(-40)
    parts = engine.split(THREADS, 50000)
    parallel = run_threads(lambda i: parts[i].random(50000))
    assert np.array_equal(np.concatenate(parallel), engine.random(THREADS * 50000))
