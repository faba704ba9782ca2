"""integers as numpy's Generator.integers means it, made by the rule its docstring states."""

import copy

import numpy as np
import pytest

import qorv


def by_the_rule(raw_engine, low, width, n):
    """n integers from low + [0, width) made from raw_engine's raw integers as the docstring says:
    k raw draws, k the fewest with R**k >= width, read as the digits of v in base R, the first the
    most significant; v kept below R**k - (R**k mod width), giving low + v mod width."""
    if width == 1:
        return [low] * n
    raw = raw_engine.integer_max + 1
    k, span = 1, raw
    while span < width:
        k, span = k + 1, span * raw
    limit = span - span % width
    made = []
    while len(made) < n:
        v = 0
        for _ in range(k):
            v = v * raw + raw_engine.random_raw()
        if v < limit:
            made.append(low + v % width)
    return made


# (low, high, endpoint, dtype) from the raw range R: ranges of one raw draw, of two, three and four
# with their rejections, one that rejects nearly half the draws, and the widest the dtypes hold.
RANGES = {
    "below ten": lambda raw: (0, 10, False, np.int64),
    "int8 with endpoint": lambda raw: (-5, 5, True, np.int8),
    "half rejected": lambda raw: (0, raw // 2 + 1, False, np.int64),
    "the raw range": lambda raw: (7, 7 + raw, False, np.int64),
    "two draws": lambda raw: (0, raw + 1, False, np.int64),
    "2**41 values": lambda raw: (-(2**40), 2**40, False, np.int64),
    "every uint64": lambda raw: (0, 2**64 - 1, True, np.uint64),
    "every uint64 below 2**64": lambda raw: (0, 2**64, False, np.uint64),
    "every int64": lambda raw: (-(2**63), 2**63 - 1, True, np.int64),
    "every uint32": lambda raw: (0, 2**32 - 1, True, np.uint32),
    "one value": lambda raw: (3, 3, True, np.int16),
    "bool": lambda raw: (0, 1, True, np.bool_),
}


@pytest.mark.parametrize("case", RANGES)
def test_integers_follow_the_stated_rule(integer_engine_type, case):
    low, high, endpoint, dtype = RANGES[case](integer_engine_type.integer_max + 1)
    engine, raw = integer_engine_type(-31), integer_engine_type(-31)
    made = engine.integers(low, high, size=400, dtype=dtype, endpoint=endpoint)
    assert made.dtype == np.dtype(dtype) and made.shape == (400,)
    width = high - low + (1 if endpoint else 0)
    assert [int(x) for x in made] == by_the_rule(raw, low, width, 400)
    # and the engine stands where the raw draws left it
    assert engine == raw and repr(engine) == repr(raw)


# Ranges of one raw draw a value, over enough values that the engines make them in bulk: a small
# width and a power of two (each above a low bound), one that rejects nearly half the raw draws,
# the widest that rejects some and the raw range itself; in int64 and in a narrower dtype.
WIDTHS = {
    "three": lambda raw: 3,
    "a power of two": lambda raw: 64,
    "half rejected": lambda raw: raw // 2 + 1,
    "the widest that rejects": lambda raw: raw - 1,
    "the raw range": lambda raw: raw,
}


@pytest.mark.parametrize("dtype", [np.int64, np.int32])
@pytest.mark.parametrize("case", WIDTHS)
def test_many_integers_of_one_raw_draw_follow_the_stated_rule(integer_engine_type, case, dtype):
    width = WIDTHS[case](integer_engine_type.integer_max + 1)
    low = -12345
    engine, raw = integer_engine_type(-37), integer_engine_type(-37)
    engine.random_raw(size=3)  # mid-stream
    raw.random_raw(size=3)
    made = engine.integers(low, low + width, size=5000, dtype=dtype)
    assert made.dtype == np.dtype(dtype)
    assert made.tolist() == by_the_rule(raw, low, width, 5000)
    assert engine == raw


def test_one_bound_is_the_top_and_endpoint_includes_it(integer_engine_type):
    engine = integer_engine_type(-32)
    below_ten = engine.integers(10, size=5000)
    assert below_ten.dtype == np.int64
    assert set(below_ten.tolist()) == set(range(10))
    dice = engine.integers(1, 6, size=5000, endpoint=True)
    assert set(dice.tolist()) == set(range(1, 7))
    assert set(engine.integers(-3, -1, size=1000, dtype=np.int8).tolist()) == {-3, -2}


def test_without_size_one_numpy_scalar_continues_the_stream(integer_engine_type):
    single, bulk = integer_engine_type(-33), integer_engine_type(-33)
    one = [single.integers(0, 1000) for _ in range(50)]
    assert all(type(x) is np.int64 for x in one)
    assert one == bulk.integers(0, 1000, size=50).tolist()
    assert type(single.integers(5, dtype=np.uint8)) is np.uint8
    assert type(single.integers(2, dtype=bool)) is bool
    assert single.integers(0, 1000, size=(2, 3)).shape == (2, 3)


def test_array_bounds_broadcast_and_each_value_follows_its_own_range(integer_engine_type):
    raw = integer_engine_type.integer_max + 1
    lows = np.array([[0], [-7], [10**12]])
    highs = np.array([3, raw + 5, 2**40, 2**62])  # one, two and three raw draws a value
    engine, drawn = integer_engine_type(-35), integer_engine_type(-35)
    made = engine.integers(lows, highs + 10**12)
    assert made.shape == (3, 4) and made.dtype == np.int64
    low_each, high_each = np.broadcast_arrays(lows, highs + 10**12)
    expected = [
        by_the_rule(drawn, int(low), int(high) - int(low), 1)[0]
        for low, high in zip(low_each.ravel(), high_each.ravel())
    ]
    assert made.ravel().tolist() == expected
    assert engine == drawn
    # to size, and with one bound a list of tops
    assert engine.integers([1, 2, 3], size=(5, 3)).shape == (5, 3)
    tops = engine.integers([1, 2, 1000], size=(2000, 3))
    assert (tops[:, 0] == 0).all() and set(tops[:, 1].tolist()) == {0, 1}
    assert tops[:, 2].max() < 1000
    # an empty list is no float, and draws nothing
    before = copy.copy(engine)
    assert engine.integers([]).shape == (0,) and engine == before


@pytest.mark.parametrize(
    "call,error",
    [
        (lambda e: e.integers([0, 5], [4, 5]), ValueError),  # one range empty
        (lambda e: e.integers([0, -1], 5, dtype=np.uint8), ValueError),
        (lambda e: e.integers([0, 1], [4, 5, 6]), ValueError),  # shapes that do not broadcast
        (lambda e: e.integers([0, 1], 5, size=3), ValueError),  # nor to size
        (lambda e: e.integers([0.5, 1], 5), TypeError),
        (lambda e: e.integers([5.0, 6.0]), TypeError),  # integral floats too
        (lambda e: e.integers([0, 1], ["5", "6"]), TypeError),
    ],
    ids=["empty", "out of bounds", "shapes", "size", "float", "integral floats", "strings"],
)
def test_bad_array_bounds_are_refused_before_any_draw(integer_engine_type, call, error):
    engine = integer_engine_type(-36)
    before = copy.copy(engine)
    with pytest.raises(error):
        call(engine)
    assert engine == before


@pytest.mark.parametrize(
    "call,error,message",
    [
        (lambda e: e.integers(0), ValueError, "high <= 0"),
        (lambda e: e.integers(-4), ValueError, "high <= 0"),
        (lambda e: e.integers(5, 5), ValueError, "low >= high"),
        (lambda e: e.integers(5, 4, endpoint=True), ValueError, "low > high"),
        (lambda e: e.integers(0, 300, dtype=np.int8), ValueError, "high is out of bounds for int8"),
        (
            lambda e: e.integers(0, 256, dtype=np.uint8, endpoint=True),
            ValueError,
            "high is out of bounds for uint8",
        ),
        (lambda e: e.integers(-1, 5, dtype=np.uint8), ValueError, "low is out of bounds for uint8"),
        (
            lambda e: e.integers(0, 2**64 + 1, dtype=np.uint64),
            ValueError,
            "high is out of bounds",
        ),
        (lambda e: e.integers(0, 3, dtype=bool), ValueError, "high is out of bounds for bool"),
        (lambda e: e.integers(5, dtype=np.float64), TypeError, "Unsupported dtype"),
        (lambda e: e.integers(5, dtype="U3"), TypeError, "Unsupported dtype"),
        (lambda e: e.integers(5, dtype=">i8"), ValueError, "byteorder"),
        (lambda e: e.integers(5.0), TypeError, "integers"),
        (lambda e: e.integers(0, 5.5), TypeError, "integers"),
        (lambda e: e.integers(0, 2.0**64, dtype=np.uint64), TypeError, "integers"),
        (lambda e: e.integers(np.float64(3.0)), TypeError, "integers"),
        (lambda e: e.integers(0, "9"), TypeError, ""),
    ],
    ids=[
        "zero",
        "negative",
        "empty",
        "empty with endpoint",
        "int8",
        "uint8",
        "unsigned low",
        "uint64",
        "bool",
        "float",
        "string",
        "byte order",
        "float bound",
        "fraction",
        "float 2**64",
        "numpy float",
        "string bound",
    ],
)
def test_a_bad_range_or_dtype_is_numpys_error(integer_engine_type, call, error, message):
    engine = integer_engine_type(-34)
    engine()
    before = copy.copy(engine)
    with pytest.raises(error, match=message):
        call(engine)
    assert engine == before


def widths_for(raw, upcoming, span):
    """Widths of one to four raw draws a value, those that reject often, and powers of two with
    their neighbours, cut to span. Among them the largest of the upcoming raw draws: as a width,
    its own limit, so that this draw, just at it, is the only one rejected."""
    at_limit = max(upcoming)
    widths = {
        1,
        2,
        3,
        7,
        100,
        255,
        256,
        257,
        2**16,
        2**16 + 1,
        raw // 2 + 1,
        raw * 3 // 4,
        at_limit,
        raw - 1,
        raw,
        raw + 1,
        2**32 - 1,
        2**32,
        2**32 + 1,
        2**63 + 1,
        span - 1,
        span,
    }
    return sorted(w for w in widths if w <= span)


@pytest.mark.parametrize(
    "dtype",
    [np.int8, np.uint8, np.int16, np.uint16, np.int32, np.uint32, np.int64, np.uint64, np.bool_],
    ids=lambda dtype: np.dtype(dtype).name,
)
def test_scalar_bounds_make_what_equal_arrays_of_them_make(integer_engine_type, dtype):
    # Scalar bounds fill in blocks of raw draws; arrays of bounds make each value by its own range,
    # draw by draw. Both must make the same values and leave the engine in the same state.
    low_most = 0 if dtype is np.bool_ else int(np.iinfo(dtype).min)
    high_most = 1 if dtype is np.bool_ else int(np.iinfo(dtype).max)
    n = 2222  # more than two blocks of raw draws, which begin and end mid-table
    start = integer_engine_type(-37)
    start.random_raw(13)
    upcoming = copy.copy(start).random_raw(n).tolist()
    raw = integer_engine_type.integer_max + 1
    for width in widths_for(raw, upcoming, high_most - low_most + 1):
        for low in {low_most, high_most - width + 1}:
            high = low + width - 1
            scalar, each = copy.copy(start), copy.copy(start)
            made = scalar.integers(low, high, size=n, dtype=dtype, endpoint=True)
            expected = each.integers([low] * n, [high] * n, dtype=dtype, endpoint=True)
            assert made.tolist() == expected.tolist(), (width, low)
            assert scalar == each and repr(scalar) == repr(each), (width, low)
