"""The engines' draws in bulk and one by one, their jumps and splits, and their saved states."""

import copy
import importlib.metadata
import os
import pickle
import re

import numpy as np
import pytest

import qorv
from conftest import DATA, ENGINES, JUMPING_ENGINES


def draws(engine, n):
    """n deviates, one call each."""
    return np.array([engine() for _ in range(n)], dtype=np.float32)


def assert_refused(engine, error, *calls):
    """Each call raises error and leaves the engine as it was."""
    before = copy.copy(engine)
    for call in calls:
        with pytest.raises(error):
            call()
    assert engine == before


@pytest.mark.parametrize("n", [0, 1, 54, 55, 56, 1000, 5000])
def test_random_n_equals_n_calls(engine_type, n):
    bulk, single = engine_type(-3), engine_type(-3)
    first = bulk.random(n)
    assert first.dtype == np.float32 and first.shape == (n,)
    assert np.array_equal(first, draws(single, n))
    # and both continue alike
    assert bulk == single
    assert bulk.random() == single()


def test_a_scalar_draw_is_the_binary32_value(engine_type):
    engine = engine_type(-11)
    for _ in range(100):
        x = engine()
        assert type(x) is float and float(np.float32(x)) == x


def test_random_fills_a_shape_in_c_order(engine_type):
    shaped, flat = engine_type(-4), engine_type(-4)
    block = shaped.random((3, 4, 5))
    assert block.shape == (3, 4, 5)
    assert np.array_equal(block.ravel(), flat.random(60))


def test_random_out_fills_and_returns_it(engine_type):
    filled, expected = engine_type(-5), engine_type(-5)
    out = np.full((2, 700), -1, dtype=np.float32)
    assert filled.random(out=out) is out
    assert np.array_equal(out.ravel(), expected.random(1400))
    assert filled.random(size=(2, 700), out=out) is out
    assert np.array_equal(out.ravel(), expected.random(1400))


def _read_only():
    array = np.zeros(4, dtype=np.float32)
    array.flags.writeable = False
    return array


@pytest.mark.parametrize(
    "what,make,error",
    [
        ("a list", lambda: [0.0] * 4, TypeError),
        ("float64", lambda: np.zeros(4), TypeError),
        ("big-endian float32", lambda: np.zeros(4, dtype=">f4"), TypeError),
        ("int32", lambda: np.zeros(4, dtype=np.int32), TypeError),
        ("a strided view", lambda: np.zeros(8, dtype=np.float32)[::2], ValueError),
        ("Fortran order", lambda: np.zeros((3, 4), dtype=np.float32, order="F"), ValueError),
        ("read-only", _read_only, ValueError),
    ],
    ids=lambda value: value if isinstance(value, str) else "",
)
def test_a_bad_out_is_refused_and_the_engine_unchanged(engine_type, what, make, error):
    engine = engine_type(-6)
    engine()
    out = make()
    assert_refused(engine, error, lambda: engine.random(out=out))
    if isinstance(out, np.ndarray) and out.flags.writeable:
        assert not out.any()


BAD_SIZES = [
    (-1, ValueError),
    ((2, -1), ValueError),
    (2.0, TypeError),
    ("3", TypeError),
    (np.zeros((2, 2), dtype=np.int64), TypeError),
    ({2: 3}, TypeError),
    # more than an array can hold: numpy's ValueError, never pybind11's RuntimeError
    (2**63, ValueError),
    ((2**64,), ValueError),
    ((2**62, 4), ValueError),
    ((2**40, 2**40), ValueError),
]


@pytest.mark.parametrize("size,error", BAD_SIZES, ids=repr)
def test_a_bad_size_is_refused(engine_type, size, error):
    engine = engine_type(-6)
    assert_refused(engine, error, lambda: engine.random(size))
    if error is ValueError:
        with pytest.raises(ValueError, match="size"):
            engine.random(size)


@pytest.mark.parametrize("size,error", BAD_SIZES, ids=repr)
def test_a_bad_size_of_integers_is_refused(integer_engine_type, size, error):
    engine = integer_engine_type(-6)
    assert_refused(
        engine, error, lambda: engine.random_raw(size), lambda: engine.integers(10, size=size)
    )


@pytest.mark.parametrize(
    "size,shape",
    [
        (np.array([2, 3]), (2, 3)),
        (np.array([2, 3], dtype=np.uint8), (2, 3)),
        (np.int64(6), (6,)),
        (np.array(6), (6,)),
        ([np.int32(2), 3], (2, 3)),
        ((), ()),
        (range(2, 4), (2, 3)),
    ],
    ids=repr,
)
def test_a_size_is_any_integer_or_sequence_of_them(engine_type, size, shape):
    shaped, flat = engine_type(-7), engine_type(-7)
    drawn = shaped.random(size)
    assert drawn.shape == shape
    assert np.array_equal(drawn.ravel(), flat.random(drawn.size))


def test_a_float32_out_with_metadata_is_float32(engine_type):
    filled, expected = engine_type(-5), engine_type(-5)
    out = np.zeros(5, dtype=np.dtype(np.float32, metadata={"unit": "m"}))
    assert filled.random(out=out) is out
    assert np.array_equal(out, expected.random(5))


def misaligned_float32(n):
    """A float32 array one byte off its type's alignment, as numpy allows in a buffer."""
    buffer = np.zeros(4 * n + 1, dtype=np.uint8)
    array = np.ndarray((n,), np.float32, buffer.data, 1)
    assert not array.flags.aligned
    return array


# Below the GIL's threshold, above it, and over several pieces of the aligned buffer.
@pytest.mark.parametrize("n", [7, 3000, 2**20 + 5])
def test_a_misaligned_out_is_filled_as_an_aligned_one(engine_type, n):
    filled, expected = engine_type(-5), engine_type(-5)
    out = misaligned_float32(n)
    assert filled.random(out=out) is out
    assert np.array_equal(out, expected.random(n))
    assert filled == expected


def test_a_size_that_is_not_the_shape_of_out_is_refused(engine_type):
    engine = engine_type(-6)
    out = np.zeros((2, 3), dtype=np.float32)
    assert_refused(
        engine,
        ValueError,
        *(lambda size=size: engine.random(size, out=out) for size in (6, (3, 2), (2, 3, 1))),
    )


def test_raw_integers_are_what_the_deviates_are_made_of(integer_engine_type):
    ints, reals = integer_engine_type(-8), integer_engine_type(-8)
    made = ints.random_raw(3000)
    assert made.dtype == np.int32 and made.shape == (3000,)
    assert 0 <= made.min() and made.max() <= integer_engine_type.integer_max
    # The deviate of each is its integer times the binary32 reciprocal of the modulus.
    scale = np.float32(1.0 / (integer_engine_type.integer_max + 1))
    expected = (made.astype(np.float64) * np.float64(scale)).astype(np.float32)
    assert np.array_equal(expected, reals.random(3000))
    # mixed in one stream
    one = ints.random_raw()
    assert type(one) is int
    assert float(np.float32(one * np.float64(scale))) == reals()
    assert ints.random_raw((2, 2)).shape == (2, 2)


def test_ran1_has_no_raw_integers():
    assert not hasattr(qorv.Ran1, "random_raw") and not hasattr(qorv.Ran1, "integers")


def discard_equals_draws(engine_type, n):
    jumped, drawn = engine_type(-9), engine_type(-9)
    jumped()
    drawn()
    jumped.discard(n)
    drawn.random(n)
    assert jumped == drawn
    assert jumped.random(60).tolist() == drawn.random(60).tolist()


@pytest.mark.parametrize("n", [0, 1, 54, 55, 200, 1000])
def test_discard_equals_draws(engine_type, n):
    discard_equals_draws(engine_type, n)


# Either side of where discard switches to the jump, and well beyond it.
@pytest.mark.parametrize("engine_type", JUMPING_ENGINES, ids=lambda engine: engine.__name__)
@pytest.mark.parametrize("past", [-1, 0, 1, 13_001, 10**6 + 3])
def test_jump_equals_draws(engine_type, past):
    discard_equals_draws(engine_type, engine_type.jump_threshold + past)


def test_ran3_jumps_beyond_2_to_the_64():
    # Two jumps of 2**63 land where four of 2**62 do.
    halves, quarters = qorv.Ran3(-2), qorv.Ran3(-2)
    for _ in range(2):
        halves.discard(2**63)
    for _ in range(4):
        quarters.discard(2**62)
    assert halves == quarters
    assert repr(halves) == f"<qorv.Ran3: {2**64} draws after seed -2>"


@pytest.mark.parametrize("n,error", [(-1, ValueError), (2**64, ValueError), (1.0, TypeError)])
def test_a_bad_count_is_refused(engine_type, n, error):
    engine = engine_type(-9)
    assert_refused(engine, error, lambda: engine.discard(n), lambda: engine.split(2, n))


def test_split_gives_the_stream_in_blocks(engine_type):
    engine = engine_type(-10)
    engine.random(7)
    before = copy.copy(engine)
    parts = engine.split(4, 500)
    assert engine == before  # left as it was
    assert [type(part) for part in parts] == [engine_type] * 4
    joined = np.concatenate([part.random(500) for part in parts])
    assert np.array_equal(joined, engine.random(2000))
    assert engine.split(0, 500) == []
    with pytest.raises(ValueError):
        engine.split(-1, 500)


def test_ran3_splits_far_apart():
    engine = qorv.Ran3(-10)
    parts = engine.split(3, 10**15)
    jumped = qorv.Ran3(-10)
    jumped.discard(2 * 10**15)
    assert parts[2] == jumped


@pytest.mark.parametrize(
    "seed,error",
    [(2**31, ValueError), (-(2**31) - 1, ValueError), (1.5, TypeError), ("1", TypeError)],
)
def test_a_seed_outside_32_bits_is_refused(engine_type, seed, error):
    with pytest.raises(error):
        engine_type(seed)
    engine = engine_type(-1)
    assert_refused(engine, error, lambda: engine.seed(seed))


def test_seed_restarts_and_numpy_integers_are_seeds(engine_type):
    engine = engine_type(np.int64(-12))
    engine.random(10)
    engine.seed(np.int32(-12))
    assert engine == engine_type(-12)
    assert engine_type() == engine_type(1)
    engine.seed()
    assert engine == engine_type() and repr(engine) == repr(engine_type())


def test_init_again_seeds_anew(engine_type):
    engine = engine_type(-12)
    engine.random(10)
    engine.__init__(5)
    assert engine == engine_type(5) and repr(engine) == repr(engine_type(5))
    engine.__init__()
    assert engine == engine_type()
    assert_refused(engine, ValueError, lambda: engine.__init__(2**31))


def test_ran3_seed_minus_2_to_the_31_overflows_and_leaves_the_engine():
    with pytest.raises(qorv.FixedOverflow, match="fixed overflow"):
        qorv.Ran3(-(2**31))
    engine = qorv.Ran3(-4)
    engine()
    assert_refused(engine, OverflowError, lambda: engine.seed(-(2**31)))
    assert qorv.Ran3(7) == qorv.Ran3(-7)


def test_the_state_round_trip(engine_type):
    engine = engine_type(-13)
    engine.random(123)
    line = engine.state
    assert line.startswith(f"qorv::{engine_type.__name__} ") and "\n" not in line
    restored = engine_type(-99)
    restored.state = line
    assert restored == engine
    assert np.array_equal(restored.random(500), engine.random(500))
    restored.state = line + "\n"  # as read from a file
    assert restored.state == line


def bad_lines(engine_type):
    """Lines that are no saved state of engine_type, each with what is wrong with it."""
    line = engine_type(-14).state
    name, *fields = line.split()
    other = qorv.Ran3 if engine_type is not qorv.Ran3 else qorv.Ran1
    yield "empty", ""
    yield "another engine's", other(-14).state
    yield "the name alone", name
    yield "a field missing", " ".join([name, *fields[:-1]])
    yield "a field too many", line + " 1"
    yield "a field not a number", " ".join([name, "x", *fields[1:]])
    yield "a field negative", " ".join([name, "-1", *fields[1:]])
    yield "a field past 32 bits", " ".join([name, "99999999999", *fields[1:]])
    yield "a leading zero", " ".join([name, "0" + fields[0], *fields[1:]])
    yield "a second line", line + "\n" + line
    yield "a line too long", line + " " * 5000
    if engine_type is qorv.Ran3:
        yield "every slot even", " ".join([name, fields[0], *["2"] * 55])
    else:
        yield "a slot out of range", " ".join([name, *fields[:-1], "1e9"])


@pytest.mark.parametrize("engine_type", ENGINES, ids=lambda engine: engine.__name__)
def test_a_bad_state_is_refused_and_the_engine_unchanged(engine_type):
    engine = engine_type(-15)
    engine.random(3)
    before = engine.state
    for what, line in bad_lines(engine_type):
        with pytest.raises(ValueError):
            engine.state = line
        assert engine.state == before, what
    with pytest.raises(TypeError):
        engine.state = 42


def state_line_rows(line):
    """The rows of state_lines.txt as (accepted, text), each text written out for line."""
    name, fields = line.split(" ", 1)
    rows = []
    for row in (DATA / "state_lines.txt").read_text().splitlines():
        if row.startswith("#") or not row:
            continue
        verdict, _, pattern = row.partition(" ")
        assert verdict in ("accept", "reject"), row
        text = re.sub(
            r"\{line\}|\{name\}|\{fields\}|\\x([0-9a-fA-F]{2})",
            lambda m: chr(int(m[1], 16))
            if m[1]
            else {"{line}": line, "{name}": name, "{fields}": fields}[m[0]],
            pattern,
        )
        rows.append((verdict == "accept", text))
    assert rows
    return rows


def test_the_table_of_lines_every_language_reads(engine_type):
    saved = engine_type(-7)
    saved.discard(100)
    line = saved.state
    for accepted, text in state_line_rows(line):
        engine = engine_type(-8)
        before = copy.copy(engine)
        if accepted:
            engine.state = text
            assert engine == saved, repr(text)
        else:
            with pytest.raises(ValueError):
                engine.state = text
            assert engine == before, repr(text)


def test_equality(engine_type):
    a, b = engine_type(-16), engine_type(-16)
    assert a == b and not a != b
    b()
    assert a != b
    assert a != engine_type.__name__ and a != 1
    other = qorv.Ran3 if engine_type is not qorv.Ran3 else qorv.Ran2
    assert a != other(-16)
    with pytest.raises(TypeError):
        hash(a)


DUPLICATES = [
    *(
        (
            f"pickle protocol {protocol}",
            lambda engine, protocol=protocol: pickle.loads(pickle.dumps(engine, protocol)),
        )
        for protocol in range(pickle.HIGHEST_PROTOCOL + 1)
    ),
    ("copy", copy.copy),
    ("deepcopy", copy.deepcopy),
]


@pytest.mark.parametrize("how,duplicate", DUPLICATES, ids=[how for how, _ in DUPLICATES])
def test_a_duplicate_goes_its_own_way(engine_type, how, duplicate):
    engine = engine_type(-17)
    engine.random(31)
    twin = duplicate(engine)
    assert type(twin) is engine_type and twin == engine and repr(twin) == repr(engine)
    assert np.array_equal(twin.random(100), engine.random(100))
    twin()
    assert twin != engine


class Tagged:
    """Subclasses of each engine at module level, as pickle finds classes by name."""


for _engine in ENGINES:
    setattr(
        Tagged,
        _engine.__name__,
        type(
            f"Tagged{_engine.__name__}",
            (_engine,),
            {"__qualname__": f"Tagged.{_engine.__name__}", "__module__": __name__},
        ),
    )


@pytest.mark.parametrize("how,duplicate", DUPLICATES, ids=[how for how, _ in DUPLICATES])
def test_a_subclass_duplicate_keeps_its_class_and_attributes(engine_type, how, duplicate):
    engine = getattr(Tagged, engine_type.__name__)(-23)
    engine.random(5)
    engine.tags = ["first"]
    twin = duplicate(engine)
    assert type(twin) is type(engine) and twin == engine and twin.tags == ["first"]
    if duplicate is not copy.copy:
        assert twin.tags is not engine.tags


class Slotted:
    """Subclasses with slots, one of them private (its name mangled), and theirs with a __dict__."""


for _engine in ENGINES:
    _only = type(
        f"Only{_engine.__name__}",
        (_engine,),
        {
            "__slots__": ("label", "__hidden", "unset"),
            "__qualname__": f"Slotted.Only{_engine.__name__}",
            "__module__": __name__,
        },
    )
    setattr(Slotted, _only.__name__, _only)
    setattr(
        Slotted,
        f"Both{_engine.__name__}",
        type(
            f"Both{_engine.__name__}",
            (_only,),
            {"__qualname__": f"Slotted.Both{_engine.__name__}", "__module__": __name__},
        ),
    )


@pytest.mark.parametrize("kind", ["Only", "Both"])
@pytest.mark.parametrize("how,duplicate", DUPLICATES, ids=[how for how, _ in DUPLICATES])
def test_a_subclass_duplicate_keeps_its_slots(engine_type, how, duplicate, kind):
    subclass = getattr(Slotted, kind + engine_type.__name__)
    hidden = f"_Only{engine_type.__name__}__hidden"
    engine = subclass(-24)
    engine.random(5)
    engine.label = ["first"]
    setattr(engine, hidden, 7)
    if kind == "Both":
        engine.tags = {"in": "dict"}
    twin = duplicate(engine)
    assert type(twin) is subclass and twin == engine and repr(twin) == repr(engine)
    assert twin.label == ["first"] and getattr(twin, hidden) == 7
    assert not hasattr(twin, "unset")
    if kind == "Both":
        assert vars(twin) == {"tags": {"in": "dict"}}
    if duplicate is not copy.copy:
        assert twin.label is not engine.label


def bad_pickled_states(engine_type):
    """States that are no pickled engine of engine_type, each with the error it must raise."""
    line, seed, count = engine_type(-18).__getstate__()
    yield (line,), ValueError
    yield ("nonsense", seed, count), ValueError
    yield (line, 2**40, count), ValueError
    yield (line, seed, -1), ValueError
    yield (line, seed, 2**128), ValueError
    yield (5, -9, 0), TypeError
    yield (line.encode(), seed, count), TypeError
    yield (line, 1.5, count), TypeError
    yield (line, seed, "7"), TypeError
    yield (line, seed, count, ["not", "a", "dict"]), TypeError
    yield [line, seed, count], TypeError
    yield None, TypeError


def test_pickles_name_the_package_and_a_bad_one_is_refused(engine_type):
    engine = engine_type(-18)
    for protocol in range(pickle.HIGHEST_PROTOCOL + 1):
        assert b"qorv._qorv" not in pickle.dumps(engine, protocol)
    for bad, error in bad_pickled_states(engine_type):
        with pytest.raises(error):
            engine_type.__new__(engine_type).__setstate__(bad)
        assert_refused(engine, error, lambda bad=bad: engine.__setstate__(bad))


class Unreadable(dict):
    """A dict whose items cannot be read."""

    def keys(self):
        raise RuntimeError("unreadable")

    def __iter__(self):
        raise RuntimeError("unreadable")


ATTRIBUTE_STATES = [
    (Unreadable(tags=1), RuntimeError),
    ((Unreadable(tags=1), {"label": 1}), RuntimeError),
    (({"tags": 1}, Unreadable(label=1)), RuntimeError),
    (({"tags": 1}, {"label": 1, 5: 1}), TypeError),
    (({"tags": 1}, {"label": 1, "state": "a property"}), AttributeError),
    (({"tags": 1},), TypeError),
    (({"tags": 1}, ["label"]), TypeError),
    ((["tags"], {"label": 1}), TypeError),
]


@pytest.mark.parametrize("attributes,error", ATTRIBUTE_STATES)
def test_a_refused_state_leaves_engine_and_attributes_as_they_were(engine_type, attributes, error):
    engine = getattr(Slotted, "Both" + engine_type.__name__)(-25)
    engine.random(3)
    engine.label, engine.tags = "kept", "kept"
    before = repr(engine), engine.state
    donor = engine_type(-26)
    donor.random(9)
    with pytest.raises(error):
        engine.__setstate__((*donor.__getstate__(), attributes))
    assert (repr(engine), engine.state) == before
    assert engine.label == "kept" and vars(engine) == {"tags": "kept"}


def test_setstate_on_a_constructed_engine_restores(engine_type):
    saved = engine_type(-18)
    saved.random(40)
    engine = engine_type(-3)
    engine.__setstate__(saved.__getstate__())
    assert engine == saved and repr(engine) == repr(saved)
    assert np.array_equal(engine.random(100), saved.random(100))


def test_repr_shows_the_name_and_position(engine_type):
    engine = engine_type(-19)
    name = f"qorv.{engine_type.__name__}"
    assert repr(engine) == f"<{name}: 0 draws after seed -19>"
    engine()
    engine.random(10)
    engine.discard(5)
    assert repr(engine) == f"<{name}: 16 draws after seed -19>"
    engine.state = engine.state
    assert repr(engine) == f"<{name}: 0 draws after a saved state>"
    assert len(repr(engine)) < 80


def test_an_engine_never_initialised_is_refused(engine_type):
    blank = engine_type.__new__(engine_type)
    for use in (
        blank,
        lambda: blank.random(3),
        lambda: blank.state,
        lambda: repr(blank),
        lambda: blank == engine_type(),
        lambda: blank.split(2, 1),
        lambda: blank.seed(1),
    ):
        with pytest.raises(TypeError, match="never initialised"):
            use()
    blank.__setstate__(engine_type(-20).__getstate__())  # as unpickling does
    assert blank == engine_type(-20)


def test_a_call_takes_no_arguments_and_a_method_only_its_own_engine(engine_type):
    engine = engine_type(-21)
    other = (qorv.Ran3 if engine_type is not qorv.Ran3 else qorv.Ran1)(-21)
    assert_refused(
        engine,
        TypeError,
        lambda: engine(1),
        lambda: engine(size=1),
        lambda: engine_type.random(other, 3),
        lambda: engine_type.__call__(other),
    )


def test_the_version_is_the_packages():
    # The build tree's module has no metadata: ctest passes the project's version instead.
    expected = os.environ.get("QORV_EXPECTED_VERSION")
    if expected is None:
        expected = importlib.metadata.version("qorv")
    assert qorv.__version__ == expected


def test_a_subclass_draws_as_its_base(engine_type):
    derived = type("Derived", (engine_type,), {})(-22)
    assert derived() == engine_type(-22)()
    assert derived.split(2, 10)[1] == engine_type(-22).split(2, 11)[1]
