// Python integers as the library's argument types, with the range in the error's message.
#include <cstdint>
#include <limits>
#include <string>

#include <Python.h>

#include "bindings.h"

namespace qorv::python {

py::int_ index_of(py::handle value) {
  PyObject* index = PyNumber_Index(value.ptr());
  if (index == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::int_>(index);
}

namespace {

// Whether low <= value <= high, compared as Python integers, which never overflow.
bool within(const py::int_& value, long long low, unsigned long long high) {
  return value >= py::int_(low) && value <= py::int_(high);
}

}  // namespace

Integer integer_argument(py::handle value, const char* name) {
  const py::int_ index = index_of(value);
  if (!within(index, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max())) {
    throw py::value_error(std::string(name) + " = " + text_of(index) +
                          " is outside the 32-bit range -2**31 .. 2**31 - 1");
  }
  return index.cast<Integer>();
}

unsigned long long count_argument(py::handle value, const char* name) {
  const py::int_ index = index_of(value);
  if (!within(index, 0, std::numeric_limits<unsigned long long>::max())) {
    throw py::value_error(std::string(name) + " = " + text_of(index) +
                          " is outside 0 .. 2**64 - 1");
  }
  return index.cast<unsigned long long>();
}

}  // namespace qorv::python
