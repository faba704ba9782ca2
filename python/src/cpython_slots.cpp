#include "cpython_slots.h"

namespace qorv::python {

PyObject* translate_current_exception() {
  // The same translators, in the same order, as pybind11's dispatch tries: pybind11 has no public
  // call for them.
  if (py::detail::apply_exception_translators(
          py::detail::get_local_internals().registered_exception_translators) ||
      py::detail::apply_exception_translators(
          py::detail::get_internals().registered_exception_translators)) {
    return nullptr;
  }
  PyErr_SetString(PyExc_SystemError, "an exception escaped every translator");
  return nullptr;
}

}  // namespace qorv::python
