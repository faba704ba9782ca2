// Signals during long work, and C++ errors raised where Python calls a C function directly.
#include <atomic>

#include <pybind11/pybind11.h>

#include "bindings.h"

namespace qorv::python {

namespace {
// Python runs signal handlers on its main thread only: elsewhere there is nothing to poll.
std::atomic<unsigned long> main_thread{0};
}  // namespace

void bind_signals() { main_thread = PyThread_get_thread_ident(); }

void poll_signals() {
  if (PyThread_get_thread_ident() != main_thread) return;
  const py::gil_scoped_acquire gil;
  if (PyErr_CheckSignals() != 0) throw py::error_already_set();
}

PyObject* translate_current_exception() {
  // The same translators, in the same order, as pybind11's dispatch tries.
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
