// The parts of the module, each defined in a source of its own, and what they share: how a Python
// integer becomes one of the library's Integers, and when a call lets other threads run.
#pragma once

#include <cstddef>
#include <string>

#include <pybind11/pybind11.h>

#include <qorv/library.h>

namespace qorv::python {

namespace py = pybind11;

void bind_conditions(py::module_& module);
void bind_engines(py::module_& module);
void bind_procedures(py::module_& module);
void bind_fmoment(py::module_& module);

// Sets qorv.SubscriptRange as the Python error, for code that raises outside pybind11's dispatch.
void subscript_range_error(const char* message);

// The public name of every class and function is qorv.<name>: pickles and reprs never show the
// extension's own module.
inline constexpr const char* public_module = "qorv";

// Below this many values a bulk call keeps the GIL: releasing and retaking it costs more.
inline constexpr std::size_t gil_release_threshold = 1024;

// str(value), for messages.
inline std::string text_of(py::handle value) { return py::str(value).cast<std::string>(); }

// The integer value of value, through __index__ as operator.index takes it: a float is a
// TypeError rather than silently truncated.
py::int_ index_of(py::handle value);

// value as a 32-bit Integer: anything with __index__ (a Python or numpy integer), TypeError for
// anything else, ValueError outside -2**31 .. 2**31 - 1.
Integer integer_argument(py::handle value, const char* name);

// value as an unsigned 64-bit count: ValueError outside 0 .. 2**64 - 1.
unsigned long long count_argument(py::handle value, const char* name);

}  // namespace qorv::python
