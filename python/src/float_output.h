// The array an engine's random fills, checked before any draw so that a refused one leaves the
// engine unchanged.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "bindings.h"

namespace qorv::python {

// out, a C-contiguous writeable float32 array whose shape size (if not None) gives, or a new
// array of that shape: TypeError for a wrong type or dtype, ValueError for the rest.
py::array float_output(const py::object& size, const py::object& out);

}  // namespace qorv::python
