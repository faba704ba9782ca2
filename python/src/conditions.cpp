// The library's conditions as Python exceptions, with the C++ messages.
#include <pybind11/pybind11.h>

#include <qorv/library.h>

#include "bindings.h"

namespace qorv::python {

// register_exception both creates the Python class and installs the translator that turns the C++
// exception into it, so this has to run before bound code can raise either condition.
void bind_conditions(py::module_& module) {
  // The built-in base lets a plain except OverflowError catch it too.
  auto fixed = py::register_exception<FixedOverflow>(module, "FixedOverflow", PyExc_OverflowError);
  fixed.attr("__module__") = public_module;
  fixed.attr("__doc__") =
      "Raised when checked 32-bit integer arithmetic leaves the range of a 32-bit integer (an "
      "OverflowError).";
  auto subscript =
      py::register_exception<SubscriptRange>(module, "SubscriptRange", PyExc_IndexError);
  subscript.attr("__module__") = public_module;
  subscript.attr("__doc__") =
      "Raised when a shuffle-table index falls outside the table (an IndexError).";
}

}  // namespace qorv::python
