// The engines' Python object below pybind11's public interface, which cannot express it (pybind11
// 2.10, the oldest the module builds with):
// - __init__ and __setstate__ are plain C methods. py::init ignores a second call on an engine
//   already constructed, where ours seeds it anew under its lock; py::pickle's __setstate__ is a
//   factory for a new object, where ours restores in place, the subclass's attributes with the
//   engine, all or nothing.
// - Methods unwrap their object themselves: pybind11 would hand them an instance's raw memory
//   where __new__ made it and neither __init__ nor __setstate__ ran, which unwrap refuses.
// - The type's call slot draws past pybind11's argument dispatch: a third of the scalar call.
// This is the one file of the module that reaches into pybind11's detail namespace or sets a
// type's slots; translating a C++ exception outside pybind11's dispatch goes with it.
#pragma once

#include <string>
#include <typeinfo>

#include <pybind11/pybind11.h>

#include "bindings.h"
#include "engine_state.h"
#include "engine_text.h"
#include "locked.h"

namespace qorv::python {

template <class Engine>
using Self = Locked<Engine>;

// Runs the code's body, where Python calls a C function directly: its C++ exceptions become the
// Python errors pybind11's dispatch would make of them, and nullptr is returned.
PyObject* translate_current_exception();
template <class Body>
PyObject* guarded(Body&& body) {
  try {
    return body();
  } catch (...) {
    return translate_current_exception();
  }
}

// For engines.cpp alone: with internal linkage the compiler inlines the call slot's path as it
// would within one file (a third of the scalar call's time is at stake).
namespace {

template <class Engine>
PyTypeObject* python_type = nullptr;  // the class, set when it is bound

// The engine of a Python object, which every method takes as a plain object and unwraps here.
template <class Engine>
Self<Engine>& unwrap(py::handle object) {
  if (!PyObject_TypeCheck(object.ptr(), python_type<Engine>)) {
    throw py::type_error(std::string("not a qorv.") + text_of_engine<Engine>.name + ": " +
                         str_of(py::type::handle_of(object)));
  }
  // The class has one C++ base, so the first value is the engine's.
  const auto holder = reinterpret_cast<py::detail::instance*>(object.ptr())->get_value_and_holder();
  if (!holder.holder_constructed()) {
    throw py::type_error(std::string("this qorv.") + text_of_engine<Engine>.name +
                         " was never initialised: construct it with a seed");
  }
  return *holder.template value_ptr<Self<Engine>>();
}

// Gives object the engine and origin: a new instance gets its C++ side, as pybind11's
// constructors make it; one already made is changed in place, under its lock.
template <class Engine>
void install(py::handle object, const Engine& engine, const Origin& origin) {
  auto* const instance = reinterpret_cast<py::detail::instance*>(object.ptr());
  auto holder = instance->get_value_and_holder(py::detail::get_type_info(typeid(Self<Engine>)));
  if (holder.holder_constructed()) {
    holder.template value_ptr<Self<Engine>>()->with_gil([&](Engine& e, Origin& o) {
      e = engine;
      o = origin;
    });
    return;
  }
  holder.value_ptr() = new Self<Engine>(engine, origin);
  holder.type->init_instance(instance, nullptr);
}

template <class Engine>
PyObject* init_method(PyObject* object, PyObject* args, PyObject* keywords) {
  static const char* names[] = {"seed", nullptr};
  PyObject* seed = nullptr;
  if (!PyArg_ParseTupleAndKeywords(args, keywords, "|O:__init__", const_cast<char**>(names), &seed))
    return nullptr;
  return guarded([&] {
    const Integer value = seed == nullptr ? Engine::default_seed : integer_argument(seed, "seed");
    install(object, Engine(value), Origin{value, 0});
    return py::none().release().ptr();
  });
}

template <class Engine>
PyObject* setstate_method(PyObject* object, PyObject* state) {
  return guarded([&] {
    const PickledState<Engine> saved = read_pickled_state<Engine>(object, state);
    install(object, saved.engine, saved.origin);
    saved.attributes.restore(object);
    return py::none().release().ptr();
  });
}

// One draw, as engine() gives it.
template <class Engine>
double draw(Self<Engine>& self) {
  return self.with_gil([](Engine& e, Origin& origin) {
    ++origin.draws;
    return static_cast<double>(e());
  });
}

// engine(), as the __call__ method gives it: no arguments, a float, the method's errors.
template <class Engine>
PyObject* fast_call(PyObject* self, PyObject* args, PyObject* keywords) {
  if (PyTuple_GET_SIZE(args) != 0 || (keywords != nullptr && PyDict_GET_SIZE(keywords) != 0)) {
    PyErr_Format(PyExc_TypeError, "qorv.%s() takes no arguments", text_of_engine<Engine>.name);
    return nullptr;
  }
  return guarded([&] { return PyFloat_FromDouble(draw(unwrap<Engine>(self))); });
}

// Binds __init__ and __setstate__ as the C methods above, and the call slot. Call it after the
// class's __call__ method (bound for its signature and docstring) is set: setting __call__ resets
// the slot.
template <class Engine>
void bind_cpython_slots(py::class_<Self<Engine>>& engine) {
  auto* const type = reinterpret_cast<PyTypeObject*>(engine.ptr());
  python_type<Engine> = type;
  static PyMethodDef init_def{
      "__init__", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(init_method<Engine>)),
      METH_VARARGS | METH_KEYWORDS,
      kept(doc("__init__($self, /, seed=1)",
               "An engine seeded with seed, a 32-bit integer: it gives bit for bit the "
               "deviates that the procedure of the same name gives in a fresh process "
               "first called with seed. On a constructed engine, seeds it anew."))};
  static PyMethodDef setstate_def{
      "__setstate__",
      reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(setstate_method<Engine>)), METH_O,
      kept(doc("__setstate__($self, state, /)",
               "Restores a state that __getstate__ gave, as unpickling does; a state that "
               "is none is a ValueError or TypeError, and leaves the engine unchanged."))};
  for (PyMethodDef* method : {&init_def, &setstate_def}) {
    engine.attr(method->ml_name) =
        py::reinterpret_steal<py::object>(PyDescr_NewMethod(type, method));
  }
  type->tp_call = fast_call<Engine>;
  PyType_Modified(type);
}

}  // namespace

}  // namespace qorv::python
