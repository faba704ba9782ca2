// The extension module qorv._qorv, which the package qorv re-exports.
#include <pybind11/pybind11.h>

#include <string>

#include <qorv/engines.h>

#include "bindings.h"

PYBIND11_MODULE(_qorv, module) {
  using namespace qorv::python;
  // Each docstring begins with its own signature in Python's terms, in the form from which
  // inspect.signature reads it: pybind11's would name the C++ argument types (handle, object) that
  // take the Python values before they are checked.
  py::options options;
  options.disable_function_signatures();
  module.doc() =
      "qorv's generators and moments, bit for bit the C++ library's: the engines Ran1, Ran2 and "
      "Ran3, the procedures RAN1, RAN2 and RAN3, and fmoment.";
  // The project's version, which the package's metadata takes too.
  module.attr("__version__") = QORV_VERSION;
  bind_signals();
  bind_conditions(module);
  bind_engines(module);
  bind_procedures(module);
  bind_fmoment(module);
  module.def(
      "vector_unit", [] { return std::string(qorv::vector_unit()); },
      "vector_unit()\n--\n\nThe vector unit whose code the engines' bulk draws run, as the "
      "environment variable QORV_VECTOR_UNIT names it: 'avx512', 'avx2', ..., or 'none'. Chosen "
      "once, at the first bulk draw or call of this: the unit QORV_VECTOR_UNIT names if this "
      "processor runs it, else the fastest it runs, no faster than QORV_VECTOR_UNIT_MAX where "
      "that names a unit; a name not followed is said once on standard error. The values are "
      "the same whichever runs.");
}
