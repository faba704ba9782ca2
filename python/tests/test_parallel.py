"""random and random_raw with workers: bit for bit the serial fill, and the engine left where it
leaves it, for every number of workers; the workers argument's errors before any draw."""

import copy

import numpy as np
import pytest

import qorv

JUMPING = [qorv.Ran1, qorv.Ran3]
# -1 is every usable CPU; 64 is more threads than slices of this length.
WORKERS = [1, 2, 3, 8, 64, -1]
# Long enough for several slices of a million values or so, and one that is not.
SIZES = [(3, 1_000_003), 5]


def started(engine_type):
    engine = engine_type(-7)
    engine.random(3)  # off Ran3's table boundary
    return engine


@pytest.mark.parametrize("engine_type", JUMPING, ids=lambda t: t.__name__)
@pytest.mark.parametrize("workers", WORKERS)
@pytest.mark.parametrize("size", SIZES, ids=str)
def test_random_with_workers_is_the_serial_fill(engine_type, workers, size):
    serial, parallel = started(engine_type), started(engine_type)
    expected = serial.random(size)
    got = parallel.random(size, workers=workers)
    assert got.dtype == np.float32 and got.shape == expected.shape
    assert np.array_equal(got.view(np.uint32), expected.view(np.uint32))
    assert parallel == serial and repr(parallel) == repr(serial)


@pytest.mark.parametrize("engine_type", JUMPING, ids=lambda t: t.__name__)
@pytest.mark.parametrize("offset", [0, 4, 1], ids=["aligned", "one float in", "misaligned"])
def test_out_at_any_alignment_is_filled_as_serially(engine_type, offset):
    n = 2_500_001
    expected = started(engine_type).random(n)
    buffer = np.zeros(4 * n + 8, dtype=np.uint8)
    out = buffer[offset : offset + 4 * n].view(np.float32)
    engine = started(engine_type)
    assert engine.random(out=out, workers=4) is out
    assert np.array_equal(out.view(np.uint32), expected.view(np.uint32))
    serial = started(engine_type)
    serial.discard(n)
    assert engine == serial


@pytest.mark.parametrize("workers", WORKERS)
def test_random_raw_with_workers_is_the_serial_fill(workers):
    serial, parallel = started(qorv.Ran3), started(qorv.Ran3)
    expected = serial.random_raw(3_000_017)
    assert np.array_equal(parallel.random_raw(3_000_017, workers=workers), expected)
    assert parallel == serial and repr(parallel) == repr(serial)


@pytest.mark.parametrize(
    "call",
    [
        lambda engine, workers: engine.random(10, workers=workers),
        lambda engine, workers: engine.random(out=np.zeros(10, np.float32), workers=workers),
        lambda engine, workers: engine.random_raw(10, workers=workers),
    ],
    ids=["random", "random out", "random_raw"],
)
@pytest.mark.parametrize(
    "workers,error",
    [
        (0, ValueError),
        (-2, ValueError),
        (-(2**40), ValueError),
        (1.5, TypeError),
        ("2", TypeError),
    ],
)
def test_a_bad_workers_is_refused_before_any_draw(call, workers, error):
    engine = started(qorv.Ran3)
    before = copy.copy(engine)
    with pytest.raises(error, match="workers" if error is ValueError else None):
        call(engine, workers)
    assert engine == before and repr(engine) == repr(before)


def test_ran2_which_cannot_jump_takes_no_workers():
    engine = qorv.Ran2(-7)
    for call in (lambda: engine.random(10, workers=2), lambda: engine.random_raw(10, workers=2)):
        with pytest.raises(TypeError):
            call()
    assert engine == qorv.Ran2(-7)
