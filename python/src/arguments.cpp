// Python arguments as the library's types and as array shapes, with the range in the error's
// message.
#include <cstdint>
#include <limits>
#include <string>

#include <Python.h>

#include "bindings.h"

namespace qorv::python {

py::int_ index_of(py::handle value) {
  PyObject* index = PyNumber_Index(value.ptr());
  // A null result means Python's error is already set; throwing carries that error on unchanged.
  // Otherwise the call returned a new reference, which is stolen below so that it is not counted
  // twice.
  if (index == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::int_>(index);
}

namespace {

// Whether low <= value <= high, compared as Python integers, which never overflow.
bool within(const py::int_& value, long long low, unsigned long long high) {
  // The bounds differ in signedness so that one function serves both -2**31 and 2**64 - 1.
  return value >= py::int_(low) && value <= py::int_(high);
}

}  // namespace

Integer integer_argument(py::handle value, const char* name) {
  const py::int_ index = index_of(value);
  if (!within(index, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max())) {
    throw py::value_error(std::string(name) + " = " + str_of(index) +
                          " is outside the 32-bit range -2**31 .. 2**31 - 1");
  }
  // The range check above guarantees that this conversion fits.
  return index.cast<Integer>();
}

unsigned long long count_argument(py::handle value, const char* name) {
  const py::int_ index = index_of(value);
  if (!within(index, 0, std::numeric_limits<unsigned long long>::max())) {
    throw py::value_error(std::string(name) + " = " + str_of(index) + " is outside 0 .. 2**64 - 1");
  }
  return index.cast<unsigned long long>();
}

bool integer_scalar(py::handle value) {
  // An array of any dimensions has __index__, which refuses all but a 0-d one.
  return PyIndex_Check(value.ptr()) && !(py::isinstance<py::array>(value) &&
                                         py::reinterpret_borrow<py::array>(value).ndim() != 0);
}

std::optional<std::vector<py::ssize_t>> shape_of(const py::object& size, std::size_t item_size) {
  // No shape at all is distinct from an empty one: an empty tuple gives an empty vector, whose
  // product stays 1.
  if (size.is_none()) return std::nullopt;
  const auto largest = std::numeric_limits<py::ssize_t>::max();
  std::vector<py::ssize_t> shape;
  py::int_ values(1);  // a Python integer, which never overflows
  const auto add = [&](py::handle extent) {
    const py::int_ n = index_of(extent);
    if (n < py::int_(0)) throw py::value_error("size: negative dimensions are not allowed");
    if (n > py::int_(largest)) {
      throw py::value_error("size: the extent " + str_of(n) +
                            " exceeds the largest an array has, " + std::to_string(largest));
    }
    shape.push_back(n.cast<py::ssize_t>());
    // The running product is checked only after the last extent, because a later zero makes it
    // zero: (2**40, 2**40, 0) passes, while (2**40, 2**40) is refused.
    values = py::reinterpret_steal<py::int_>(PyNumber_Multiply(values.ptr(), n.ptr()));
  };
  // Tested before iteration, as a 0-d array is an integer here but cannot be iterated.
  if (integer_scalar(size)) {
    add(size);
  } else {
    // Refuses sets and generators, among others. Items are not looked at yet: a list of floats
    // passes here and fails in index_of.
    if (!PySequence_Check(size.ptr()) && !py::isinstance<py::array>(size)) {
      throw py::type_error("size must be an integer or a sequence of integers, not " +
                           str_of(py::type::handle_of(size).attr("__name__")));
    }
    for (py::handle extent : py::iter(size)) add(extent);
  }
  // Dividing the limit keeps the byte count from overflowing; item_size must not be zero. With
  // 8-byte items and a 64-bit ssize_t, up to 2**60 - 1 values pass.
  if (values > py::int_(largest / static_cast<py::ssize_t>(item_size))) {
    throw py::value_error("size: " + str_of(values) + " values of " + std::to_string(item_size) +
                          " bytes each exceed the largest an array holds");
  }
  return shape;
}

bool aligned_for_real(const py::array& array) {
  // numpy can view a buffer from any byte offset, so the element type alone does not settle
  // alignment; the data's address must be a multiple of Real's.
  return reinterpret_cast<std::uintptr_t>(array.data()) % alignof(Real) == 0;
}

}  // namespace qorv::python
