// qorv.Ran1, qorv.Ran2 and qorv.Ran3: each wraps one C++ engine with a lock (locked.h), so that
// threads sharing it never corrupt it, and counts the draws since its seed (or saved state) for its
// repr. Each class's docstrings are the one place where the engine is described to Python users.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <qorv/engines.h>

#include "attributes.h"
#include "bindings.h"
#include "engine_list.h"
#include "locked.h"
#include "parallel.h"
#include "raw_integers.h"

namespace qorv::python {

namespace {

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

// What is said of each engine alone: its name, the class's docstring, and what its deviates'
// range is, which random's docstring opens with.
struct EngineText {
  const char* name;
  const char* summary;
  const char* range;
};
template <class Engine>
constexpr EngineText text_of_engine{};
template <>
constexpr EngineText text_of_engine<Ran1>{
    "Ran1",
    "Ran1(seed=1)\n--\n\n"
    "RAN1's engine: three congruential generators, two joined into one fraction, shuffled through "
    "97 slots that the third picks. It has no raw integers: its deviate is made of two "
    "generators' values. Only to reproduce results made with RAN1: it fails most of the "
    "statistical battery.",
    "Deviates are in [0, 1]: exactly 1.0 can occur, about once in 3.6 * 10**7 draws."};
template <>
constexpr EngineText text_of_engine<Ran2>{
    "Ran2",
    "Ran2(seed=1)\n--\n\n"
    "RAN2's engine: one congruential generator shuffled through 97 slots. Its raw integers "
    "(random_raw) are in 0 .. 714024, and a deviate is one of them times the binary32 rounding of "
    "1 / 714025. It has no jump: discard and split draw their way.",
    "Deviates are in [0, 1): never 1.0."};
template <>
constexpr EngineText text_of_engine<Ran3>{
    "Ran3",
    "Ran3(seed=1)\n--\n\n"
    "RAN3's engine: a subtractive generator of 55 integers modulo 10**9. Its raw integers "
    "(random_raw) are in 0 .. 999999999, and a deviate is one of them times the binary32 rounding "
    "of 1 / 10**9. Seeds s and -s give the same sequence; seed -2**31 raises FixedOverflow. "
    "discard and split jump, however far.",
    "Deviates are in [0, 1]: exactly 1.0 is the raw integer 999999999, once in 10**9 draws."};

template <class Engine>
constexpr bool has_raw_integers = HasIntegers<Engine>::value;
// An engine without a jump (Ran2) discards by drawing.
template <class Engine>
constexpr bool discard_draws = !Jumps<Engine>::value;

template <class Engine>
using Self = Locked<Engine>;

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

// The array random fills: out, checked before any draw, or a new one of the shape.
py::array float_output(const py::object& size, const py::object& out) {
  const auto shape = shape_of(size, sizeof(Real));
  if (out.is_none()) return py::array_t<Real>(shape.value_or(std::vector<py::ssize_t>{}));
  if (!py::isinstance<py::array>(out)) throw py::type_error("out must be a numpy.ndarray");
  const auto array = py::reinterpret_borrow<py::array>(out);
  // Equal, not identical: a dtype with metadata is still float32.
  if (!py::detail::npy_api::get().PyArray_EquivTypes_(array.dtype().ptr(),
                                                      py::dtype::of<Real>().ptr())) {
    throw py::type_error("out must have dtype float32 in the machine's byte order, not " +
                         str_of(array.dtype().attr("str")));
  }
  if (!(array.flags() & py::array::c_style)) throw py::value_error("out must be C-contiguous");
  if (!array.writeable()) throw py::value_error("out must be writeable");
  if (shape &&
      !std::equal(shape->begin(), shape->end(), array.shape(), array.shape() + array.ndim()))
    throw py::value_error("size must be the shape of out");
  return array;
}

// n deviates into out, which may be misaligned (numpy allows it): then through an aligned buffer.
template <class Engine>
void fill_reals(Engine& engine, Real* out, unsigned long long n, bool aligned) {
  if (aligned) {
    in_pieces(n, [&](unsigned long long done, unsigned long long count) {
      engine.generate(out + done, out + done + count);
    });
    return;
  }
  std::vector<Real> buffer(static_cast<std::size_t>(std::min(n, poll_interval)));
  auto* const bytes = reinterpret_cast<unsigned char*>(out);
  in_pieces(n, [&](unsigned long long done, unsigned long long count) {
    engine.generate(buffer.data(), buffer.data() + count);
    std::memcpy(bytes + done * sizeof(Real), buffer.data(), count * sizeof(Real));
  });
}

// Advances engine as n draws would, polling for signals where that takes long.
template <class Engine>
void discard_polled(Engine& engine, unsigned long long n) {
  if constexpr (discard_draws<Engine>) {
    in_pieces(n, [&](unsigned long long, unsigned long long count) { engine.discard(count); });
  } else {
    engine.discard(n);
  }
}

// The engine of a Python object, which every method takes as a plain object and unwraps here: for
// an instance that __new__ made and neither __init__ nor __setstate__ initialised, pybind11 would
// hand a method raw memory, which this refuses.
template <class Engine>
PyTypeObject* python_type = nullptr;  // the class, set when it is bound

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

// __init__ and __setstate__ are plain C methods: pybind11's would ignore a second call on a
// constructed engine, where these act as on a new one.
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
    if (!PyTuple_Check(state))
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
    const SavedAttributes attributes =
        saved.size() == 4 ? SavedAttributes::checked(object, saved[3]) : SavedAttributes{};
    install(object, engine, origin);
    attributes.restore(object);
    return py::none().release().ptr();
  });
}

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

template <class Engine>
std::string repr_of(const std::pair<Engine, Origin>& copy) {
  const Origin& origin = copy.second;
  std::string from = origin.seed ? "seed " + std::to_string(*origin.seed) : "a saved state";
  return std::string("<") + public_module + '.' + text_of_engine<Engine>.name + ": " +
         str_of(python_int(origin.draws)) + " draws after " + from + '>';
}

template <class Engine>
py::object random(py::handle object, const py::object& size, const py::object& out,
                  unsigned workers = 1) {
  Self<Engine>& self = unwrap<Engine>(object);
  if (size.is_none() && out.is_none()) return py::float_(draw(self));
  py::array array = float_output(size, out);
  auto* const first = static_cast<Real*>(array.mutable_data());
  const auto n = static_cast<unsigned long long>(array.size());
  const bool aligned = aligned_for_real(array);
  self.sized(n, [&](Engine& e, Origin& origin) {
    // A misaligned out, which numpy allows, is filled serially through an aligned buffer.
    if constexpr (fills_in_parallel<Engine>) {
      if (workers != 1 && aligned) {
        detail::generate_parallel(e, first, n, workers, &polling);
        origin.draws += n;
        return;
      }
    }
    fill_reals(e, first, n, aligned);
    origin.draws += n;
  });
  return array;
}

// What random and random_raw say of workers, on the engines that jump.
constexpr const char* workers_text =
    "With workers, the fill is split over that many threads (-1: one for each CPU the process "
    "may run on), each jumping a copy of the engine to its slice; the values and the engine's "
    "final state are the same for every workers. workers 0 or below -1 is a ValueError.";

// A docstring whose first line inspect.signature reads. pybind11's methods take self as a plain
// parameter: its functions' __self__ is no instance, so that inspect would drop a $self.
std::string doc(const char* signature, const std::string& text) {
  return std::string(signature) + "\n--\n\n" + text;
}

// Docstrings made at import, kept for the life of the process: a C method keeps a pointer to its
// own.
const char* kept(std::string text) { return (new std::string(std::move(text)))->c_str(); }

template <class Engine>
void bind_engine(py::module_& module) {
  const EngineText& text = text_of_engine<Engine>;
  py::class_<Self<Engine>> engine(module, text.name, text.summary);
  engine.attr("__module__") = public_module;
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

  engine.def(
      "seed",
      [](py::handle object, py::handle seed) {
        Self<Engine>& self = unwrap<Engine>(object);
        const Integer value = integer_argument(seed, "seed");
        self.with_gil([&](Engine& e, Origin& origin) {
          e.seed(value);  // raises before any change, or changes all
          origin = {value, 0};
        });
      },
      py::arg("seed") = Engine::default_seed,
      kept(doc("seed(self, /, seed=1)", "Restarts the engine as if newly constructed from seed.")));

  engine.def(
      "__call__", [](py::handle object) { return draw(unwrap<Engine>(object)); },
      kept(doc("__call__(self, /)",
               "The next deviate, as a Python float holding the binary32 value exactly.")));
  // The same through the type's call slot, past pybind11's argument dispatch: a third of the call.
  type->tp_call = fast_call<Engine>;
  PyType_Modified(type);

  const std::string random_text =
      std::string(text.range) +
      "\n\nThe next draws, as calls of the engine would give them, in a numpy.float32 "
      "array of shape size (an integer or a sequence of them), filled in C order with the "
      "GIL released. With out, a C-contiguous writeable float32 array, fills and returns "
      "it (size, if given, must be its shape). A wrong dtype is a TypeError; a "
      "non-contiguous or read-only out, or a size that is not its shape, a ValueError: "
      "the engine is then unchanged, as after a KeyboardInterrupt. Without size and out, "
      "one deviate as a Python float.";
  if constexpr (fills_in_parallel<Engine>) {
    engine.def(
        "random",
        [](py::handle object, const py::object& size, const py::object& out, py::handle workers) {
          return random<Engine>(object, size, out, workers_argument(workers));
        },
        py::arg("size") = py::none(), py::arg("out") = py::none(), py::arg("workers") = 1,
        kept(doc("random(self, /, size=None, out=None, workers=1)",
                 random_text + " " + workers_text)));
  } else {
    engine.def(
        "random",
        [](py::handle object, const py::object& size, const py::object& out) {
          return random<Engine>(object, size, out);
        },
        py::arg("size") = py::none(), py::arg("out") = py::none(),
        kept(doc("random(self, /, size=None, out=None)", random_text)));
  }

  if constexpr (has_raw_integers<Engine>) {
    const std::string range = "0 .. " + std::to_string(Engine::integer_max);
    const std::string raw_text = "The raw integers the next draws' deviates are made of, " + range +
                                 ", in a numpy.int32 array of shape size; without size, one "
                                 "Python int. Each is one draw: raw and real draws may be "
                                 "mixed in one stream.";
    if constexpr (fills_in_parallel<Engine>) {
      engine.def(
          "random_raw",
          [](py::handle object, const py::object& size, py::handle workers) {
            return random_raw(unwrap<Engine>(object), size, workers_argument(workers));
          },
          py::arg("size") = py::none(), py::arg("workers") = 1,
          kept(doc("random_raw(self, /, size=None, workers=1)", raw_text + " " + workers_text)));
    } else {
      engine.def(
          "random_raw",
          [](py::handle object, const py::object& size) {
            return random_raw(unwrap<Engine>(object), size);
          },
          py::arg("size") = py::none(), kept(doc("random_raw(self, /, size=None)", raw_text)));
    }
    engine.def(
        "integers",
        [](py::handle object, py::handle low, py::handle high, const py::object& size,
           const py::object& dtype, bool endpoint) {
          return integers(unwrap<Engine>(object), low, high, size, dtype, endpoint);
        },
        py::arg("low"), py::arg("high") = py::none(), py::arg("size") = py::none(),
        py::arg("dtype") = "int64", py::arg("endpoint") = false,
        kept(doc("integers(self, /, low, high=None, size=None, dtype='int64', "
                 "endpoint=False)",
                 integers_rule)));
    engine.attr("integer_max") = Engine::integer_max;
  }

  if constexpr (!discard_draws<Engine>)
    engine.attr("jump_threshold") = EngineTraits<Engine>::jump_threshold;
  engine.def(
      "discard",
      [](py::handle object, py::handle n) {
        Self<Engine>& self = unwrap<Engine>(object);
        const unsigned long long count = count_argument(n, "n");
        self.sized(count, [count](Engine& e, Origin& origin) {
          discard_polled(e, count);
          origin.draws += count;
        });
      },
      py::arg("n"),
      kept(doc("discard(self, /, n)",
               std::string("Advances the engine exactly as n draws would, n in 0 .. "
                           "2**64 - 1, with the GIL released. ") +
                   (discard_draws<Engine> ? "It draws them (there is no jump): time "
                                            "linear in n."
                                          : "From jump_threshold draws on by a jump, "
                                            "microseconds however far."))));

  engine.def(
      "split",
      [](py::handle object, py::handle k, py::handle block) {
        const Self<Engine>& self = unwrap<Engine>(object);
        const Integer workers = integer_argument(k, "k");
        if (workers < 0) throw py::value_error("k must not be negative");
        const unsigned long long step = count_argument(block, "block");
        auto [current, origin] = self.snapshot();
        std::vector<std::pair<Engine, Origin>> made;
        {
          const py::gil_scoped_release release;
          for (Integer i = 0; i < workers; ++i) {
            if (i > 0) {
              discard_polled(current, step);
              origin.draws += step;
              if (i % 64 == 0) poll_signals();
            }
            made.emplace_back(current, origin);
          }
        }
        py::list engines;
        for (const auto& [e, o] : made)
          engines.append(py::cast(new Self<Engine>(e, o), py::return_value_policy::take_ownership));
        return engines;
      },
      py::arg("k"), py::arg("block"),
      kept(doc("split(self, /, k, block)",
               "k new engines, the i-th this one advanced by i * block draws (this one is "
               "left as it is): one stream in blocks, one for each worker, which together "
               "give the serial draws bit for bit.")));

  engine.def_property(
      "state",
      [](py::handle object) { return state_line(unwrap<Engine>(object).snapshot().first); },
      [](py::handle object, const std::string& line) {
        Self<Engine>& self = unwrap<Engine>(object);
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
        if (!PyObject_TypeCheck(b.ptr(), python_type<Engine>))
          return py::reinterpret_borrow<py::object>(Py_NotImplemented);
        return py::bool_(unwrap<Engine>(a).snapshot().first == unwrap<Engine>(b).snapshot().first);
      },
      py::is_operator(),
      kept(doc("__eq__(self, other, /)",
               "Whether both engines are in the same state, so that they give the same "
               "draws.")));

  engine.def("__repr__",
             [](py::handle object) { return repr_of(unwrap<Engine>(object).snapshot()); });

  engine.def(
      "__getstate__",
      [](py::handle object) {
        const auto [e, origin] = unwrap<Engine>(object).snapshot();
        py::tuple state = py::make_tuple(
            state_line(e), origin.seed ? py::object(py::int_(*origin.seed)) : py::none(),
            python_int(origin.draws));
        // A Python subclass's attributes travel too.
        const py::object attributes = attributes_state(object);
        if (!attributes.is_none()) state = py::make_tuple(state[0], state[1], state[2], attributes);
        return state;
      },
      kept(doc("__getstate__(self, /)",
               "(state, seed, draws): the state line and the two fields repr shows, and "
               "a subclass's attributes as a fourth item where it has any: its __dict__, "
               "or with slots set the pair (__dict__ or None, slots' values by name).")));

  // Every pickle protocol, copy and deepcopy make the object with __new__ and give it its state:
  // protocols 0 and 1 would otherwise make it with object.__new__, which a pybind11 class refuses.
  engine.def(
      "__reduce__",
      [](py::handle object) {
        return py::make_tuple(py::module_::import("copyreg").attr("__newobj__"),
                              py::make_tuple(py::type::handle_of(object)),
                              object.attr("__getstate__")());
      },
      kept(doc("__reduce__(self, /)", "What pickle and copy make the engine again from.")));
}

}  // namespace

void bind_engines(py::module_& module) {
  for_each_engine([&]<class Engine>() { bind_engine<Engine>(module); });
}

}  // namespace qorv::python
