"""fmoment against the algorithm's rounding points, on arrays of any stride, and its errors."""

import math
import tracemalloc

import numpy as np
import pytest

import qorv
from conftest import report_moments

f32 = np.float32


def rounded_moments(values):
    """The moments computed step by step in binary32 as FMOMENT's rounding points say, the two
    last divisions in double and rounded once; for fewer than 2**24 values, where n is exact."""
    values = [f32(x) for x in values]
    n = len(values)
    with np.errstate(all="ignore"):
        s = f32(0)
        for x in values:
            s = f32(s + x)
        mean = f32(s / f32(n))
        adev = var = skew = curt = f32(0)
        for x in values:
            d = f32(x - mean)
            adev = f32(abs(d) + adev)
            p = f32(d * d)
            var = f32(var + p)
            p = f32(p * d)
            skew = f32(skew + p)
            p = f32(p * d)
            curt = f32(curt + p)
        adev = f32(adev / f32(n))
        var = f32(var / f32(n - 1))
        sdev = f32(np.sqrt(var))
        if var == 0:
            skew = curt = f32(0)
        else:
            sd, v = float(sdev), float(var)
            skew = f32(float(skew) / (sd * sd * sd * n))
            curt = f32(float(curt) / (v * v * n) - 3.0)
    return qorv.Moments(*(float(x) for x in (mean, adev, sdev, var, skew, curt)))


def same_bits(a, b):
    """Equal to the last bit, NaN included."""
    return all(np.float32(x).tobytes() == np.float32(y).tobytes() for x, y in zip(a, b))


def test_the_results_are_a_named_tuple_of_binary32_values():
    result = qorv.fmoment([3.5, -6.0, 4.2, 0.0, 1.4])
    assert type(result) is qorv.Moments and result._fields == (
        "ave",
        "adev",
        "sdev",
        "var",
        "skew",
        "curt",
    )
    assert all(type(x) is float and float(np.float32(x)) == x for x in result)


@pytest.mark.parametrize("n", [2, 5, 100, 1001])
@pytest.mark.parametrize("scale", [1e-3, 1.0, 1e4])
def test_every_result_is_the_binary32_algorithms(n, scale):
    data = (np.random.default_rng(n).standard_normal(n) * scale).astype(np.float32)
    assert same_bits(qorv.fmoment(data), rounded_moments(data))


def test_equal_values_with_an_exact_mean_have_no_spread_and_rounding_noise_otherwise():
    for value in (2.0, 0.1, 1.7):
        result = qorv.fmoment([value] * 5)
        assert (result.var, result.skew, result.curt) == (0.0, 0.0, 0.0)
    noisy = qorv.fmoment([0.1] * 10)
    assert noisy.var > 0
    assert same_bits(noisy, rounded_moments([0.1] * 10))
    assert round(noisy.skew, 6) == -0.853815


def test_any_stride_selects_the_elements():
    base = np.random.default_rng(7).random(3000, dtype=np.float32)
    for view in (base[::3], base[::-1], base[2000:5:-7], base[::1000], base.reshape(3, -1)[:, 0]):
        assert same_bits(qorv.fmoment(view), qorv.fmoment(view.copy()))
        assert same_bits(qorv.fmoment(view), rounded_moments(view))


def test_a_float32_array_of_any_stride_is_not_copied():
    base = np.zeros(2 * 10**6, dtype=np.float32)
    tracemalloc.start()
    try:
        for view in (base, base[::2], base[::-2]):
            tracemalloc.reset_peak()
            qorv.fmoment(view)
            assert tracemalloc.get_traced_memory()[1] < 10**6  # a copy takes 4 MB or more
    finally:
        tracemalloc.stop()


def test_a_stride_of_no_whole_elements_or_none_at_all():
    packed = np.zeros(6, dtype=[("x", np.float32), ("tag", np.uint8)])
    packed["x"] = [3.5, -6.0, 4.2, 0.0, 1.4, 9.0]
    odd = packed["x"][:5]
    assert odd.strides == (5,)
    assert qorv.fmoment(odd) == report_moments()
    repeated = np.lib.stride_tricks.as_strided(np.array([1.7], dtype=np.float32), (1000,), (0,))
    assert qorv.fmoment(repeated) == qorv.fmoment([1.7] * 1000)


def test_a_misaligned_array_is_read_through_an_aligned_copy():
    data = np.random.default_rng(3).standard_normal(1001).astype(np.float32)
    buffer = np.zeros(4 * data.size + 1, dtype=np.uint8)
    misaligned = np.ndarray(data.shape, np.float32, buffer.data, 1)
    misaligned[:] = data
    assert not misaligned.flags.aligned
    assert same_bits(qorv.fmoment(misaligned), qorv.fmoment(data))
    assert same_bits(qorv.fmoment(misaligned[::-3]), qorv.fmoment(data[::-3]))


def test_other_sequences_are_converted_to_binary32():
    data_set = [3.5, -6.0, 4.2, 0.0, 1.4]
    expected = report_moments()
    assert qorv.fmoment(tuple(data_set)) == expected
    assert qorv.fmoment(np.array(data_set)) == expected  # float64, rounded
    assert qorv.fmoment(np.array(data_set, dtype=">f4")) == expected
    assert qorv.fmoment(range(5)) == qorv.fmoment(np.arange(5, dtype=np.float32))
    assert qorv.fmoment([True, False]) == qorv.fmoment([1.0, 0.0])
    # A float64 value rounds to the nearest binary32 value.
    near_one = 1 + 2**-30
    assert qorv.fmoment([near_one, near_one]).ave == 1.0
    with np.errstate(over="ignore"):
        assert qorv.fmoment([1e300, 0.0]).ave == math.inf


def test_an_empty_array_gives_nan_and_one_element_a_nan_variance():
    assert all(math.isnan(x) for x in qorv.fmoment(np.zeros(0, dtype=np.float32)))
    assert all(math.isnan(x) for x in qorv.fmoment([]))
    one = qorv.fmoment([2.5])
    assert (one.ave, one.adev) == (2.5, 0.0)
    assert all(math.isnan(x) for x in (one.sdev, one.var, one.skew, one.curt))


def test_bounds_and_extent():
    data = np.array([3.5, -6.0, 4.2, 0.0, 1.4, 99.0, -99.0], dtype=np.float32)
    expected = report_moments()
    for lower in (-10, 0, 1, -(2**31), 2**31 - 6):
        assert qorv.fmoment(data, lower, 5) == expected
    assert all(math.isnan(x) for x in qorv.fmoment(data, extent=0))
    with pytest.raises(ValueError, match="negative extent"):
        qorv.fmoment(data, extent=-1)
    with pytest.raises(ValueError, match="exceeds"):
        qorv.fmoment(data, extent=8)


@pytest.mark.parametrize("lower,extent", [(2**31 - 5, 5), (2**31 - 1, 2), (-(2**31), -1)])
def test_bounds_past_32_bits_overflow(lower, extent):
    with pytest.raises(qorv.FixedOverflow, match="fixed overflow"):
        qorv.fmoment(np.ones(5, dtype=np.float32), lower, extent)


@pytest.mark.parametrize(
    "data,error",
    [
        (np.zeros((2, 3), dtype=np.float32), ValueError),
        (np.float32(1.0), ValueError),
        ([1 + 2j, 3], TypeError),
        (["1.5", "2"], TypeError),
        ([object(), 1], TypeError),
        (np.zeros(3, dtype="datetime64[s]"), TypeError),
    ],
)
def test_data_that_is_no_array_of_reals_is_refused(data, error):
    with pytest.raises(error):
        qorv.fmoment(data)


@pytest.mark.parametrize(
    "argument", [{"lower_bound": 2**31}, {"extent": -(2**31) - 1}, {"lower_bound": 1.0}]
)
def test_bounds_outside_32_bits_are_refused(argument):
    with pytest.raises((ValueError, TypeError)):
        qorv.fmoment([1.0, 2.0], **argument)


def test_more_elements_than_32_bits_count_are_refused():
    huge = np.lib.stride_tricks.as_strided(np.zeros(1, dtype=np.float32), (2**31,), (0,))
    with pytest.raises(ValueError, match="2\\*\\*31 - 1"):
        qorv.fmoment(huge)
