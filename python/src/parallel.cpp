// The workers argument and the polling of the parallel fills.
#include "parallel.h"

#include <stdexcept>

namespace qorv::python {

unsigned workers_argument(py::handle value) {
  try {
    return detail::requested_workers(integer_argument(value, "workers"));
  } catch (const std::invalid_argument& error) {
    throw py::value_error(error.what());
  }
}

// Only the main thread finds signals to handle: poll_signals returns at once on the others.
const detail::PieceHook polling{[](void*, unsigned) { poll_signals(); }, nullptr};

}  // namespace qorv::python
