/*
 * Carries a 128-bit count between C++ and Python as two 64-bit halves, joined and split by shifts
 * of 64.
 */
#include "engine_state.h"

namespace qorv::python {

py::int_ python_int(DrawCount n) {
  const auto high = static_cast<unsigned long long>(n >> 64);
  const auto low = static_cast<unsigned long long>(n);
  return py::reinterpret_steal<py::int_>(
      PyNumber_Or((py::int_(high) << py::int_(64)).ptr(), py::int_(low).ptr()));
}

DrawCount draw_count(py::handle value) {
  const py::int_ n = index_of(value);
  // Compared as Python ints, before any cast: past this check both halves fit in 64 bits, so
  // neither cast can overflow.
  if (n < py::int_(0) || n >= (py::int_(1) << py::int_(128)))
    throw py::value_error("a pickled engine's draws are outside 0 .. 2**128 - 1");
  const py::int_ mask = (py::int_(1) << py::int_(64)) - py::int_(1);
  const auto low = py::int_(n & mask).cast<unsigned long long>();
  const auto high = py::int_(n >> py::int_(64)).cast<unsigned long long>();
  return DrawCount{high} << 64 | low;
}

}  // namespace qorv::python
