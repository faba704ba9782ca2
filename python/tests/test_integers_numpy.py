"""integers against numpy's Generator.integers over a grid of arguments: the same result type,
dtype and shape, or the same exception type. The values differ (another generator); so do the
calls docs/python.md lists, each stated here as the rule the expectation follows."""

import itertools
import math

import numpy as np
import pytest

from conftest import INTEGER_ENGINES

SCALARS = [
    0,
    1,
    5,
    -3,
    2**31,
    2**63 - 1,
    2**63,
    2**64 - 1,
    2**64,
    2**64 + 1,
    -(2**63),
    -(2**63) - 1,
    True,
    np.int8(5),
    np.uint64(2**64 - 1),
    np.array(7),
]
ARRAYS = [[0, 5], np.array([[1], [2**64 - 1]], dtype=np.uint64), [-1, 2**64]]
LOWS = SCALARS + ARRAYS
HIGHS = SCALARS + ARRAYS + [None]
DTYPES = [
    np.int8,
    np.uint8,
    np.int16,
    np.uint16,
    np.int32,
    np.uint32,
    np.int64,
    np.uint64,
    bool,
    np.bool_,
    "i8",
    "int",
    int,
    np.longlong,
    "Q",
    np.intc,
    np.float64,
    ">i8",
    "U3",
]
SIZES = [None, 0, 3, (), (2,), (2, 0), (3, 2)]


def outcome(call):
    """What a call gives: the exception's type, or the result's type, dtype and shape."""
    try:
        made = call()
    except Exception as error:  # pylint: disable=broad-except
        return type(error)
    # The character tells apart dtypes that compare equal: longlong and long are both int64.
    dtype = getattr(made, "dtype", None)
    return type(made), dtype, dtype and dtype.char, getattr(made, "shape", None)


def expected(numpy_integers, low, high, size, dtype, endpoint):
    """numpy's outcome, but where numpy 1.24 skips a check that qorv makes with size: that the
    bounds broadcast to it (numpy may ignore part of them), and, where it holds no values, that
    the bounds and dtype are valid (numpy returns an empty array)."""

    def numpy(size):
        return outcome(lambda: numpy_integers(low, high, size=size, dtype=dtype, endpoint=endpoint))

    arrays = [np.shape(bound) for bound in (low, high) if np.ndim(bound) > 0]
    shape = () if size == () else tuple(np.atleast_1d(size))
    if size is None or not (arrays or math.prod(shape) == 0):
        return numpy(size)
    checked = numpy(None)
    if isinstance(checked, type):
        return checked
    try:
        if np.broadcast_shapes(shape, *arrays) != shape:
            return ValueError
    except ValueError:
        return ValueError
    return numpy(size)


@pytest.mark.parametrize("engine_type", INTEGER_ENGINES, ids=lambda engine: engine.__name__)
@pytest.mark.parametrize("dtype", DTYPES, ids=str)
def test_integers_give_numpys_types_shapes_and_errors(engine_type, dtype):
    engine, numpy_integers = engine_type(-37), np.random.default_rng(37).integers
    differ = []
    for low, high, size, endpoint in itertools.product(LOWS, HIGHS, SIZES, (False, True)):
        ours = outcome(
            lambda: engine.integers(low, high, size=size, dtype=dtype, endpoint=endpoint)
        )
        theirs = expected(numpy_integers, low, high, size, dtype, endpoint)
        if ours != theirs:
            differ.append(
                f"low={low!r} high={high!r} size={size} endpoint={endpoint}: "
                f"{ours} where numpy gives {theirs}"
            )
    assert not differ, f"{len(differ)} calls differ, the first:\n" + "\n".join(differ[:20])
