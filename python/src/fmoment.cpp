// qorv.fmoment: FMOMENT over a one-dimensional array, read in place when it is float32.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <qorv/library.h>

#include "bindings.h"

namespace qorv::python {

namespace {

// The results' type, made once and kept for the life of the process.
py::object& moments_type() {
  // Made on first use and never destroyed: a static py::object would drop its reference at exit,
  // when the interpreter may already be gone.
  static py::object* type = [] {
    auto* made = new py::object(py::module_::import("collections")
                                    .attr("namedtuple")("Moments", "ave adev sdev var skew curt",
                                                        py::arg("module") = public_module));
    made->attr("__doc__") =
        "FMOMENT's six results, each a Python float holding the binary32 value exactly: mean, "
        "average deviation, standard deviation, variance, skewness and excess kurtosis.";
    return made;
  }();
  return *type;
}

// data as a one-dimensional float32 array whose stride FMOMENT can take: the array itself when it
// is one, else numpy's conversion of it (a copy).
py::array float_array(const py::object& data) {
  const py::module_ numpy = py::module_::import("numpy");
  py::array array = py::isinstance<py::array>(data)
                        ? py::reinterpret_borrow<py::array>(data)
                        : py::reinterpret_borrow<py::array>(numpy.attr("asarray")(data));
  if (array.ndim() != 1) {
    throw py::value_error("data must be one-dimensional, not of " + std::to_string(array.ndim()) +
                          " dimensions");
  }
  // Compared by identity, so a byte-swapped float32, or one whose dtype carries metadata, is not
  // read in place but converted by astype to native float32.
  if (!array.dtype().is(py::dtype::of<Real>())) {
    const char kind = array.dtype().kind();
    // Booleans and integers go on to astype; complex numbers, objects and strings stop here,
    // before a conversion could drop an imaginary part or parse text.
    if (kind != 'f' && kind != 'i' && kind != 'u' && kind != 'b') {
      throw py::type_error("data must hold real numbers, not " + str_of(array.dtype()));
    }
    array = py::reinterpret_borrow<py::array>(array.attr("astype")(numpy.attr("float32")));
  }
  // Misaligned data (numpy allows it), a stride that is no whole number of elements, or one
  // beyond 32 bits of them: an aligned compact copy.
  const py::ssize_t stride = array.strides(0);
  constexpr auto size = static_cast<py::ssize_t>(sizeof(Real));
  // A float32 field of 6-byte packed records has stride 6, and 6 % 4 = 2, so it is copied. A
  // reversed view has stride -4, which is -1 elements, and is read in place if aligned.
  if (!aligned_for_real(array) || stride % size != 0 ||
      stride / size > std::numeric_limits<Integer>::max() ||
      stride / size < -std::numeric_limits<Integer>::max()) {
    array = py::reinterpret_borrow<py::array>(array.attr("copy")());
  }
  return array;
}

// Turns Python's arguments into the bounded, strided view FMOMENT reads. array stays a local to
// the end because float_array may have made a copy that nothing else owns.
py::object fmoment(const py::object& data, py::handle lower_bound, const py::object& extent) {
  const py::array array = float_array(data);
  const Integer lower = integer_argument(lower_bound, "lower_bound");
  const py::ssize_t size = array.shape(0);
  Integer n = 0;
  if (extent.is_none()) {
    // Checked before the cast to Integer, which would otherwise silently change a larger size.
    if (size > std::numeric_limits<Integer>::max())
      throw py::value_error("data has more than 2**31 - 1 elements");
    n = static_cast<Integer>(size);
  } else {
    n = integer_argument(extent, "extent");
    // Guards the read: FMOMENT gets a pointer and n but not the array's size, so a larger extent
    // would run past the data. A negative one passes here and is left to FMOMENT to refuse.
    if (n > size) {
      throw py::value_error("extent " + std::to_string(n) + " exceeds the " + std::to_string(size) +
                            " elements of data");
    }
  }
  // The stride goes from bytes to elements: a view of every third float32 has 12 bytes, so 3.
  // float_array has ensured that the division is exact and fits Integer. For a reversed view,
  // data() points at the view's first element, which has the highest address.
  const RealArray bounded{static_cast<const Real*>(array.data()), lower, n,
                          static_cast<Integer>(array.strides(0) / py::ssize_t{sizeof(Real)})};
  Real ave = 0, adev = 0, sdev = 0, var = 0, skew = 0, curt = 0;
  {
    const py::gil_scoped_release release;  // the array is referenced, so it cannot go away
    FMOMENT(bounded, ave, adev, sdev, var, skew, curt);
  }
  // Widening float to double is exact, so the results keep their binary32 values.
  const auto wide = [](Real x) { return static_cast<double>(x); };
  return moments_type()(wide(ave), wide(adev), wide(sdev), wide(var), wide(skew), wide(curt));
}

}  // namespace

void bind_fmoment(py::module_& module) {
  // The very type fmoment returns, so isinstance checks against the module's Moments hold.
  module.attr("Moments") = moments_type();
  module.def(
      "fmoment", fmoment, py::arg("data"), py::arg("lower_bound") = 1,
      py::arg("extent") = py::none(),
      "fmoment(data, lower_bound=1, extent=None)\n--\n\n"
      "FMOMENT's six results for data, a one-dimensional array, as a Moments named tuple "
      "(ave, adev, sdev, var, skew, curt), bit for bit the C++ routine's.\n\n"
      "An aligned float32 numpy array of any stride is read in place, without a copy. Anything "
      "else (another dtype, a list, any sequence of numbers) is first converted by "
      "numpy.asarray and then to float32: each float64 value rounds to the nearest "
      "binary32 value, ties to even, and one too large becomes an infinity. Complex, "
      "string or object data is a TypeError; data of other than one dimension a "
      "ValueError.\n\n"
      "lower_bound is the index of the first element (it changes no result, but bounds "
      "near the ends of the 32-bit range raise FixedOverflow, as in C++). extent, by "
      "default the length of data, takes only its first extent elements: more than data "
      "holds is a ValueError, and a negative extent is the C++ routine's ValueError. An "
      "empty array gives NaN for every result; one element a NaN variance.");
}

}  // namespace qorv::python
