// The parts of the module, each defined in a source of its own, and what they share: how Python
// arguments become the library's types and how long work yields to signals.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <qorv/library.h>

namespace qorv::python {

namespace py = pybind11;

void bind_conditions(py::module_& module);
void bind_engines(py::module_& module);
void bind_procedures(py::module_& module);
void bind_fmoment(py::module_& module);

// The public name of every class and function is qorv.<name>: pickles and reprs never show the
// extension's own module.
inline constexpr const char* public_module = "qorv";

// Below this many values a bulk call keeps the GIL: releasing and retaking it costs more.
inline constexpr std::size_t gil_release_threshold = 1024;

// str(value), for messages.
inline std::string str_of(py::handle value) { return py::str(value).cast<std::string>(); }

// The integer value of value, through __index__ as operator.index takes it: a float is a
// TypeError rather than silently truncated.
py::int_ index_of(py::handle value);

// value as a 32-bit Integer: anything with __index__ (a Python or numpy integer), TypeError for
// anything else, ValueError outside -2**31 .. 2**31 - 1.
Integer integer_argument(py::handle value, const char* name);

// value as an unsigned 64-bit count: ValueError outside 0 .. 2**64 - 1.
unsigned long long count_argument(py::handle value, const char* name);

// Whether value is one integer (anything with __index__ but an array of one or more dimensions).
bool integer_scalar(py::handle value);

// The shape a size argument gives: None (one value), an integer, or a sequence of them (a 1-D
// integer array too). A negative or oversized extent, or more bytes of item_size each than one
// array can hold, is a ValueError naming size; anything else a TypeError.
std::optional<std::vector<py::ssize_t>> shape_of(const py::object& size, std::size_t item_size);

// Whether a numpy array's data may be read and written as Real in place.
bool aligned_for_real(const py::array& array);

// Lets Python handle pending signals during long work done with the GIL released: on the main
// thread, where handlers run, it takes the GIL for that; a handler's exception (KeyboardInterrupt)
// is thrown as py::error_already_set.
void poll_signals();
// Records the main thread, at import.
void bind_signals();

}  // namespace qorv::python
