// A Python subclass's own attributes, its __dict__ and its slots, as an engine's pickled state
// carries them: the fourth item of __getstate__'s tuple, in the form copyreg gives an object's
// state, a dict or a pair (dict or None, slots).
#pragma once

#include <pybind11/pybind11.h>

#include "bindings.h"

namespace qorv::python {

// object's attributes in that form, or None where it has none.
py::object attributes_state(py::handle object);

// Attributes read from a state and checked against object, before anything is changed: restoring
// them then cannot fail, so that a state refused leaves the engine as it was.
class SavedAttributes {
 public:
  // TypeError or AttributeError for a state that object cannot take, or the error reading it
  // raised.
  static SavedAttributes checked(py::handle object, py::handle state);
  void restore(py::handle object) const;

 private:
  py::dict dict_;
  py::list slots_;  // (descriptor or None, name, value): None for an entry of the __dict__
};

}  // namespace qorv::python
