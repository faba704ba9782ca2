// qorv.Ran1, qorv.Ran2 and qorv.Ran3: each wraps one C++ engine with a lock, so that threads
// sharing it never corrupt it, and counts the draws since its seed (or saved state) for its repr.
//
// The lock discipline, which makes a deadlock with the GIL impossible: a thread never waits for
// the GIL while it holds an engine's lock. Work that runs with the GIL released takes the lock
// after releasing it and gives it up before taking the GIL back; work that keeps the GIL only tries
// the lock, and when another thread holds it, waits for it with the GIL released too. The work done
// under the lock touches no Python object.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <qorv/engines.h>

#include "bindings.h"

namespace qorv::python {

namespace {

// Draws counted past 2^64, which a few discards reach.
__extension__ typedef unsigned __int128 DrawCount;

py::int_ python_int(DrawCount n) {
  const auto high = static_cast<unsigned long long>(n >> 64);
  const auto low = static_cast<unsigned long long>(n);
  return py::reinterpret_steal<py::int_>(
      PyNumber_Or((py::int_(high) << py::int_(64)).ptr(), py::int_(low).ptr()));
}

DrawCount draw_count(py::handle value) {
  const py::int_ n = index_of(value);
  if (n < py::int_(0) || n >= (py::int_(1) << py::int_(128)))
    throw py::value_error("a pickled engine's draws are outside 0 .. 2**128 - 1");
  const py::int_ mask = (py::int_(1) << py::int_(64)) - py::int_(1);
  const auto low = py::int_(n & mask).cast<unsigned long long>();
  const auto high = py::int_(n >> py::int_(64)).cast<unsigned long long>();
  return DrawCount{high} << 64 | low;
}

// Where an engine's draws are counted from: a seed, or a saved state (no seed).
struct Origin {
  std::optional<Integer> seed;
  DrawCount draws = 0;
};

// Each engine's name and the summary its class's docstring begins with.
struct EngineText {
  const char* name;
  const char* summary;
};
template <class Engine>
constexpr EngineText text_of_engine{};
template <>
constexpr EngineText text_of_engine<Ran1>{
    "Ran1",
    "Three congruential generators, two joined into one fraction, shuffled through 97 slots "
    "that the third picks. A deviate can be exactly 1.0."};
template <>
constexpr EngineText text_of_engine<Ran2>{
    "Ran2",
    "One congruential generator shuffled through 97 slots. A deviate is in [0, 1); its integer "
    "is in 0 .. 714024."};
template <>
constexpr EngineText text_of_engine<Ran3>{
    "Ran3",
    "A subtractive generator of 55 integers modulo 10**9. Seeds s and -s give the same "
    "sequence; seed -2**31 raises FixedOverflow. A deviate can be exactly 1.0; its integer is "
    "in 0 .. 999999999."};

template <class Engine>
constexpr bool has_integers = requires(Engine& engine) {
  engine.next_integer();
};

// The Python object's C++ side.
template <class Engine>
class Locked {
 public:
  explicit Locked(Integer seed) : engine_(seed), origin_{seed, 0} {}
  Locked(const Engine& engine, Origin origin) : engine_(engine), origin_(origin) {}

  // Runs work(engine, origin) under the lock, keeping the GIL where the lock is free.
  template <class Work>
  decltype(auto) with_gil(Work&& work) {
    return locked_with_gil([&]() -> decltype(auto) { return work(engine_, origin_); });
  }

  // Runs work(engine, origin) under the lock with the GIL released, so that other threads run.
  template <class Work>
  decltype(auto) without_gil(Work&& work) {
    const py::gil_scoped_release release;
    const std::lock_guard guard(mutex_);
    return work(engine_, origin_);
  }

  // Either, by the size of the work.
  template <class Work>
  decltype(auto) sized(std::size_t n, Work&& work) {
    if (n < gil_release_threshold) return with_gil(std::forward<Work>(work));
    return without_gil(std::forward<Work>(work));
  }

  std::pair<Engine, Origin> snapshot() const {
    return locked_with_gil([this] { return std::pair{engine_, origin_}; });
  }

 private:
  // The lock only tried under the GIL; when another thread holds it, waited for without the GIL.
  template <class Work>
  decltype(auto) locked_with_gil(Work&& work) const {
    if (mutex_.try_lock()) {
      const std::lock_guard guard(mutex_, std::adopt_lock);
      return work();
    }
    const py::gil_scoped_release release;
    const std::lock_guard guard(mutex_);
    return work();
  }

  Engine engine_;
  Origin origin_;
  mutable std::mutex mutex_;
};

template <class Engine>
std::string state_line(const Engine& engine) {
  std::ostringstream out;
  out << engine;
  std::string line = std::move(out).str();
  line.pop_back();  // the newline
  return line;
}

// The engine a saved line describes, or ValueError: the line may end in one newline, and
// nothing may follow it.
template <class Engine>
Engine parse_state(const std::string& text) {
  Engine engine;
  std::istringstream in(text);
  in >> engine;
  const bool read = !in.fail();
  if (!read || in.peek() != std::char_traits<char>::eof()) {
    throw py::value_error(std::string("not a saved qorv.") + text_of_engine<Engine>.name +
                          " state line (the engine is unchanged)");
  }
  return engine;
}

// A shape from size: None (one value), an integer, or a sequence of them.
std::optional<std::vector<py::ssize_t>> shape_of(const py::object& size) {
  if (size.is_none()) return std::nullopt;
  std::vector<py::ssize_t> shape;
  const auto add = [&](py::handle extent) {
    const auto n = index_of(extent).cast<py::ssize_t>();
    if (n < 0) throw py::value_error("size: negative dimensions are not allowed");
    shape.push_back(n);
  };
  if (PyIndex_Check(size.ptr())) {
    add(size);
  } else {
    for (py::handle extent : py::iter(size)) add(extent);
  }
  return shape;
}

// The array random fills: out, checked before any draw, or a new one of the shape.
py::array_t<Real> float_output(const py::object& size, const py::object& out) {
  const auto shape = shape_of(size);
  if (out.is_none()) return py::array_t<Real>(shape.value_or(std::vector<py::ssize_t>{}));
  if (!py::isinstance<py::array>(out)) throw py::type_error("out must be a numpy.ndarray");
  const auto array = py::reinterpret_borrow<py::array>(out);
  if (!array.dtype().is(py::dtype::of<Real>())) {
    throw py::type_error("out must have dtype float32, not " + text_of(array.dtype()));
  }
  if (!(array.flags() & py::array::c_style)) throw py::value_error("out must be C-contiguous");
  if (!array.writeable()) throw py::value_error("out must be writeable");
  if (shape &&
      !std::equal(shape->begin(), shape->end(), array.shape(), array.shape() + array.ndim()))
    throw py::value_error("size must be the shape of out");
  return py::reinterpret_borrow<py::array_t<Real>>(array);
}

// The engine of a Python object, which every method takes as a plain object and unwraps here: for
// an instance that __new__ made and __init__ never initialised, pybind11 would hand a method raw
// memory, which this refuses.
template <class Engine>
PyTypeObject* python_type = nullptr;  // the class, set when it is bound

template <class Engine>
Locked<Engine>& unwrap(py::handle object) {
  if (!PyObject_TypeCheck(object.ptr(), python_type<Engine>)) {
    throw py::type_error(std::string("not a qorv.") + text_of_engine<Engine>.name + ": " +
                         text_of(py::type::handle_of(object)));
  }
  // The class has one C++ base, so the first value is the engine's.
  const auto holder = reinterpret_cast<py::detail::instance*>(object.ptr())->get_value_and_holder();
  if (!holder.holder_constructed()) {
    throw py::type_error(std::string("this qorv.") + text_of_engine<Engine>.name +
                         " was never initialised: construct it with a seed");
  }
  return *holder.template value_ptr<Locked<Engine>>();
}

template <class Engine>
double draw(Locked<Engine>& self) {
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
  try {
    return PyFloat_FromDouble(draw(unwrap<Engine>(self)));
  } catch (py::error_already_set& error) {
    error.restore();
  } catch (const py::builtin_exception& error) {
    error.set_error();
  } catch (const SubscriptRange& error) {
    subscript_range_error(error.what());
  } catch (const std::exception& error) {
    PyErr_SetString(PyExc_RuntimeError, error.what());
  }
  return nullptr;
}

template <class Engine>
std::string repr_of(const std::pair<Engine, Origin>& copy) {
  const Origin& origin = copy.second;
  std::string from = origin.seed ? "seed " + std::to_string(*origin.seed) : "a saved state";
  return std::string("<") + public_module + '.' + text_of_engine<Engine>.name + ": " +
         text_of(python_int(origin.draws)) + " draws after " + from + '>';
}

template <class Engine>
void bind_engine(py::module_& module) {
  using Self = Locked<Engine>;
  const char* const name = text_of_engine<Engine>.name;
  py::class_<Self> engine(module, name, text_of_engine<Engine>.summary);
  engine.attr("__module__") = public_module;
  python_type<Engine> = reinterpret_cast<PyTypeObject*>(engine.ptr());

  engine.def(py::init([](py::handle seed) { return new Self(integer_argument(seed, "seed")); }),
             py::arg("seed") = Engine::default_seed,
             "__init__(seed=1)\n\nAn engine seeded with seed, a 32-bit integer: it gives bit for "
             "bit the deviates "
             "that the procedure of the same name gives in a fresh process first called with "
             "seed.");

  engine.def(
      "seed",
      [](py::handle object, py::handle seed) {
        Self& self = unwrap<Engine>(object);
        const Integer value = integer_argument(seed, "seed");
        self.with_gil([&](Engine& e, Origin& origin) {
          e.seed(value);  // raises before any change, or changes all
          origin = {value, 0};
        });
      },
      py::arg("seed"),
      "seed(seed) -> None\n\nRestarts the engine as if newly constructed from seed.");

  engine.def(
      "__call__", [](py::handle object) { return draw(unwrap<Engine>(object)); },
      "__call__() -> float\n\nThe next deviate, as a Python float holding the binary32 value "
      "exactly.");
  // The same through the type's call slot, past pybind11's argument dispatch: a third of the call.
  reinterpret_cast<PyTypeObject*>(engine.ptr())->tp_call = fast_call<Engine>;
  PyType_Modified(reinterpret_cast<PyTypeObject*>(engine.ptr()));

  engine.def(
      "random",
      [](py::handle object, const py::object& size, const py::object& out) -> py::object {
        Self& self = unwrap<Engine>(object);
        if (size.is_none() && out.is_none()) return py::float_(draw(self));
        py::array_t<Real> array = float_output(size, out);
        Real* const first = array.mutable_data();
        const auto n = static_cast<std::size_t>(array.size());
        self.sized(n, [&](Engine& e, Origin& origin) {
          e.generate(first, first + n);
          origin.draws += n;
        });
        return array;
      },
      py::arg("size") = py::none(), py::arg("out") = py::none(),
      "random(size=None, out=None) -> numpy.ndarray | float\n\n"
      "The next draws, as calls of the engine would give them, in a numpy.float32 array of shape "
      "size (an integer or a tuple), filled in C order with the GIL released. With out, a "
      "C-contiguous writeable float32 array, fills and returns it (size, if given, must be its "
      "shape). A wrong dtype is a TypeError; a non-contiguous or read-only out, or a size that "
      "is not its shape, a ValueError: the engine is then unchanged. Without size and out, one "
      "deviate as a Python float.");

  if constexpr (has_integers<Engine>) {
    engine.def(
        "integers",
        [](py::handle object, const py::object& size) -> py::object {
          Self& self = unwrap<Engine>(object);
          if (size.is_none()) {
            return py::int_(self.with_gil([](Engine& e, Origin& origin) {
              ++origin.draws;
              return e.next_integer();
            }));
          }
          py::array_t<Integer> array(*shape_of(size));
          Integer* const first = array.mutable_data();
          const auto n = static_cast<std::size_t>(array.size());
          self.sized(n, [&](Engine& e, Origin& origin) {
            for (std::size_t i = 0; i < n; ++i) first[i] = e.next_integer();
            origin.draws += n;
          });
          return array;
        },
        py::arg("size") = py::none(),
        ("integers(size=None) -> numpy.ndarray | int\n\nThe integers the next draws' deviates are "
         "made from, 0 .. " +
         std::to_string(Engine::integer_max) +
         ", in a numpy.int32 array of shape size; without size, one Python int. Integer and "
         "real draws may be mixed in one stream.")
            .c_str());
    engine.attr("integer_max") = Engine::integer_max;
  }

  engine.def(
      "discard",
      [](py::handle object, py::handle n) {
        Self& self = unwrap<Engine>(object);
        const unsigned long long count = count_argument(n, "n");
        const auto work = [count](Engine& e, Origin& origin) {
          e.discard(count);
          origin.draws += count;
        };
        self.sized(static_cast<std::size_t>(count), work);
      },
      py::arg("n"),
      std::is_same_v<Engine, Ran2>
          ? "discard(n) -> None\n\nAdvances the engine exactly as n draws would, n in 0 .. 2**64 - "
            "1, by drawing them (there is no jump): time linear in n, with the GIL released."
          : "discard(n) -> None\n\nAdvances the engine exactly as n draws would, n in 0 .. 2**64 - "
            "1: from its switch point on by a jump, microseconds however far, with the GIL "
            "released.");

  engine.def(
      "split",
      [](py::handle object, py::handle k, py::handle block) {
        const Self& self = unwrap<Engine>(object);
        const Integer workers = integer_argument(k, "k");
        if (workers < 0) throw py::value_error("k must not be negative");
        const unsigned long long step = count_argument(block, "block");
        auto [current, origin] = self.snapshot();
        py::list engines;
        for (Integer i = 0; i < workers; ++i) {
          if (i > 0) {
            const py::gil_scoped_release release;
            current.discard(step);
            origin.draws += step;
          }
          engines.append(
              py::cast(new Self(current, origin), py::return_value_policy::take_ownership));
        }
        return engines;
      },
      py::arg("k"), py::arg("block"),
      "split(k, block) -> list\n\nk new engines, the i-th this one advanced by i * block draws "
      "(this one is left as it is): "
      "one stream in blocks, one for each worker, which together give the serial draws bit for "
      "bit.");

  engine.def_property(
      "state",
      [](py::handle object) { return state_line(unwrap<Engine>(object).snapshot().first); },
      [](py::handle object, const std::string& line) {
        Self& self = unwrap<Engine>(object);
        const Engine restored = parse_state<Engine>(line);
        self.with_gil([&](Engine& e, Origin& origin) {
          e = restored;
          origin = {};
        });
      },
      "str: the engine's whole state as one line of text (no newline). Setting it restores that "
      "state, after which the engine continues exactly as the saved one would; a line that is "
      "not one is a ValueError, and leaves the engine unchanged.");

  engine.def(
      "__eq__",
      [](py::handle a, py::handle b) -> py::object {
        if (!py::isinstance<Self>(b)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
        return py::bool_(unwrap<Engine>(a).snapshot().first == unwrap<Engine>(b).snapshot().first);
      },
      py::is_operator(),
      "__eq__(other) -> bool\n\nWhether both engines are in the same state, so that they give the "
      "same draws.");

  engine.def("__repr__",
             [](py::handle object) { return repr_of(unwrap<Engine>(object).snapshot()); });

  engine.def(py::pickle(
      [](py::handle object) {
        const auto [e, origin] = unwrap<Engine>(object).snapshot();
        return py::make_tuple(state_line(e),
                              origin.seed ? py::object(py::int_(*origin.seed)) : py::none(),
                              python_int(origin.draws));
      },
      [](const py::tuple& saved) {
        if (saved.size() != 3) throw py::value_error("a pickled engine is a tuple of 3 items");
        const Engine e = parse_state<Engine>(saved[0].cast<std::string>());
        Origin origin;
        if (!saved[1].is_none()) origin.seed = integer_argument(saved[1], "seed");
        origin.draws = draw_count(saved[2]);
        return new Self(e, origin);
      }));
}

}  // namespace

void bind_engines(py::module_& module) {
  bind_engine<Ran1>(module);
  bind_engine<Ran2>(module);
  bind_engine<Ran3>(module);
}

}  // namespace qorv::python
