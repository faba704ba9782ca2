// Subclass attributes in and out of a pickled state, as copyreg and pickle treat an object's.
#include "attributes.h"

#include <string>
#include <tuple>

#include <Python.h>

namespace qorv::python {

namespace {

bool has_dict(py::handle object) { return py::hasattr(object, "__dict__"); }

// A plain dict of mapping's items, read once: a mapping whose reading raises raises here.
py::dict copied(py::handle mapping, const char* what) {
  if (!py::isinstance<py::dict>(mapping))
    throw py::type_error(std::string("a pickled engine's ") + what + " must be a dict, not " +
                         str_of(py::type::handle_of(mapping).attr("__name__")));
  py::dict copy;
  if (PyDict_Update(copy.ptr(), mapping.ptr()) != 0) throw py::error_already_set();
  return copy;
}

}  // namespace

py::object attributes_state(py::handle object) {
  py::object dict = py::none();
  if (has_dict(object) && py::len(object.attr("__dict__")) != 0) dict = object.attr("__dict__");
  // The slots' names as pickle finds them, private ones mangled; an unset slot is left out. Only
  // a Python subclass has any: the engines' own classes are left as they are, without the
  // __slotnames__ that copyreg would store in them.
  py::dict slots;
  const py::handle type = py::type::handle_of(object);
  const py::object names = py::hasattr(type, "__slots__")
                               ? py::module_::import("copyreg").attr("_slotnames")(type)
                               : py::list();
  for (const py::handle name : names) {
    PyObject* value = PyObject_GetAttr(object.ptr(), name.ptr());
    if (value == nullptr) {
      if (!PyErr_ExceptionMatches(PyExc_AttributeError)) throw py::error_already_set();
      PyErr_Clear();
      continue;
    }
    slots[name] = py::reinterpret_steal<py::object>(value);
  }
  if (py::len(slots) != 0) return py::make_tuple(dict, slots);
  return dict;
}

SavedAttributes SavedAttributes::checked(py::handle object, py::handle state) {
  SavedAttributes saved;
  py::handle dict = state, slots = py::none();
  if (py::isinstance<py::tuple>(state)) {
    const auto pair = py::reinterpret_borrow<py::tuple>(state);
    if (pair.size() != 2)
      throw py::type_error("a pickled engine's attributes are a dict or a pair (dict, slots)");
    dict = pair[0];
    slots = pair[1];
  }
  if (!dict.is_none()) {
    saved.dict_ = copied(dict, "attributes");
    if (!has_dict(object) && py::len(saved.dict_) != 0)
      throw py::type_error("this engine takes no attributes");
  }
  if (slots.is_none()) return saved;
  auto* const type = Py_TYPE(object.ptr());
  for (const auto& [name, value] : copied(slots, "slots")) {
    if (!py::isinstance<py::str>(name))
      throw py::type_error("a slot's name must be a str, not " +
                           str_of(py::type::handle_of(name).attr("__name__")));
    // A slot's own descriptor takes any value; another name goes to the __dict__, as setattr
    // would put it. Anything else (a property, say) could refuse the value once the engine changed.
    PyObject* const descriptor = _PyType_Lookup(type, name.ptr());
    if (descriptor != nullptr && Py_IS_TYPE(descriptor, &PyMemberDescr_Type)) {
      saved.slots_.append(py::make_tuple(py::handle(descriptor), name, value));
    } else if (descriptor == nullptr && has_dict(object)) {
      saved.slots_.append(py::make_tuple(py::none(), name, value));
    } else {
      throw py::attribute_error("this engine has no slot " + str_of(name));
    }
  }
  return saved;
}

void SavedAttributes::restore(py::handle object) const {
  if (py::len(dict_) != 0) py::handle(object).attr("__dict__").attr("update")(dict_);
  for (const py::handle entry : slots_) {
    const auto [descriptor, name, value] =
        entry.cast<std::tuple<py::object, py::object, py::object>>();
    if (descriptor.is_none()) {
      object.attr("__dict__")[name] = value;
    } else if (Py_TYPE(descriptor.ptr())
                   ->tp_descr_set(descriptor.ptr(), object.ptr(), value.ptr()) != 0) {
      throw py::error_already_set();
    }
  }
}

}  // namespace qorv::python
