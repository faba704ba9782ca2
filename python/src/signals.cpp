// Signals during long work.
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

}  // namespace qorv::python
