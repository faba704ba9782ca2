// The parallel fills of the engines that jump, as random and random_raw take them with workers:
// the calling thread polls for signals, and a KeyboardInterrupt stops every worker.
#pragma once

#include <pybind11/pybind11.h>

#include <qorv/parallel.h>

#include "bindings.h"

namespace qorv::python {

template <class Engine>
constexpr bool fills_in_parallel = detail::Jumping<Engine>;

// The workers argument: -1 for every CPU the process may run on, else a count of at least 1;
// ValueError for 0 or below -1, TypeError for what is not an integer.
unsigned workers_argument(py::handle value);

// Between pieces of the fill, Python handles signals on the calling thread.
extern const detail::PieceHook polling;

}  // namespace qorv::python
