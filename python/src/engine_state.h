// An engine's saved state, as Python sees it: the state property's line of text and the tuple
// that pickling, copy and deepcopy carry, (line, seed or None, draws[, a subclass's attributes]).
// Reading one checks everything before anything is changed, so that a refused state leaves the
// engine as it was.
#pragma once

#include <sstream>
#include <string>
#include <utility>

#include <pybind11/pybind11.h>

#include "attributes.h"
#include "bindings.h"
#include "engine_text.h"
#include "locked.h"

namespace qorv::python {

// The count of draws as a Python int, and back: ValueError outside 0 .. 2**128 - 1.
py::int_ python_int(DrawCount n);
DrawCount draw_count(py::handle value);

template <class Engine>
std::string state_line(const Engine& engine) {
  std::ostringstream out;
  out << engine;
  std::string line = std::move(out).str();
  line.pop_back();  // the newline
  return line;
}

// The engine a saved line describes, or ValueError: the line may end in one newline, and
// nothing may come before it (noskipws) or follow it.
template <class Engine>
Engine parse_state(const std::string& text) {
  Engine engine;
  std::istringstream in(text);
  in >> std::noskipws >> engine;
  const bool read = !in.fail();
  if (!read || in.peek() != std::char_traits<char>::eof()) {
    throw py::value_error(std::string("not a saved qorv.") + text_of_engine<Engine>.name +
                          " state line (the engine is unchanged)");
  }
  return engine;
}

// What __getstate__ gives of object, whose engine and origin are copy.
template <class Engine>
py::tuple pickled_state(py::handle object, const std::pair<Engine, Origin>& copy) {
  const auto& [engine, origin] = copy;
  py::tuple state = py::make_tuple(state_line(engine),
                                   origin.seed ? py::object(py::int_(*origin.seed)) : py::none(),
                                   python_int(origin.draws));
  // A Python subclass's attributes travel too.
  const py::object attributes = attributes_state(object);
  if (!attributes.is_none()) state = py::make_tuple(state[0], state[1], state[2], attributes);
  return state;
}

// A pickled state read and checked against the object it is for, not yet given to it.
template <class Engine>
struct PickledState {
  Engine engine;
  Origin origin;
  SavedAttributes attributes;
};

// TypeError or ValueError for a state that is none, as __setstate__ raises them.
template <class Engine>
PickledState<Engine> read_pickled_state(py::handle object, py::handle state) {
  if (!PyTuple_Check(state.ptr()))
    throw py::type_error("a pickled engine's state is a tuple, not " +
                         str_of(py::type::handle_of(state).attr("__name__")));
  const auto saved = py::reinterpret_borrow<py::tuple>(state);
  if (saved.size() != 3 && saved.size() != 4)
    throw py::value_error("a pickled engine's state is a tuple of 3 or 4 items");
  if (!py::isinstance<py::str>(saved[0]))
    throw py::type_error("a pickled engine's state line must be a str, not " +
                         str_of(py::type::handle_of(saved[0]).attr("__name__")));
  const Engine engine = parse_state<Engine>(saved[0].cast<std::string>());
  Origin origin;
  if (!saved[1].is_none()) origin.seed = integer_argument(saved[1], "seed");
  origin.draws = draw_count(saved[2]);
  return {engine, origin,
          saved.size() == 4 ? SavedAttributes::checked(object, saved[3]) : SavedAttributes{}};
}

}  // namespace qorv::python
