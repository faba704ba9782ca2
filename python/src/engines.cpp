// qorv.Ran1, qorv.Ran2 and qorv.Ran3: each wraps one C++ engine with a lock (locked.h), so that
// threads sharing it never corrupt it, and counts the draws since its seed (or saved state) for its
// repr. Their texts are in engine_text.h, their saved state in engine_state.h, and what pybind11's
// public interface cannot bind in cpython_slots.h.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <qorv/engines.h>

#include "bindings.h"
#include "cpython_slots.h"
#include "engine_list.h"
#include "engine_state.h"
#include "engine_text.h"
#include "float_output.h"
#include "locked.h"
#include "parallel.h"
#include "raw_integers.h"

namespace qorv::python {

namespace {

template <class Engine>
constexpr bool has_raw_integers = HasIntegers<Engine>::value;
// An engine without a jump (Ran2) discards by drawing.
template <class Engine>
constexpr bool discard_draws = !Jumps<Engine>::value;

// n deviates into out, which may be misaligned (numpy allows it): then through an aligned buffer.
template <class Engine>
void fill_reals(Engine& engine, Real* out, unsigned long long n, bool aligned) {
  if (aligned) {
    in_pieces(n, [&](unsigned long long done, unsigned long long count) {
      engine.generate(out + done, out + done + count);
    });
    return;
  }
  // Holds one piece at a time, so a misaligned fill costs at most 2**20 values of extra memory.
  // With n 0 it is empty, and in_pieces then runs no step.
  std::vector<Real> buffer(static_cast<std::size_t>(std::min(n, poll_interval)));
  auto* const bytes = reinterpret_cast<unsigned char*>(out);
  in_pieces(n, [&](unsigned long long done, unsigned long long count) {
    engine.generate(buffer.data(), buffer.data() + count);
    // Copied as bytes at a byte offset, since storing a Real through a misaligned pointer is
    // undefined behaviour.
    std::memcpy(bytes + done * sizeof(Real), buffer.data(), count * sizeof(Real));
  });
}

// Advances engine as n draws would, polling for signals where that takes long.
template <class Engine>
void discard_polled(Engine& engine, unsigned long long n) {
  if constexpr (discard_draws<Engine>) {
    in_pieces(n, [&](unsigned long long, unsigned long long count) { engine.discard(count); });
  } else {
    // One call, not pieces: cutting the largest n into pieces of 2**20 would make 2**44 calls out
    // of what a jump does at once.
    engine.discard(n);
  }
}

// Works on a snapshot, so engine and origin belong together and the lock is not held while strings
// are made. Three draws after seeding a Ran2 with 5, the text ends in "Ran2: 3 draws after seed
// 5>".
template <class Engine>
std::string repr_of(const std::pair<Engine, Origin>& copy) {
  const Origin& origin = copy.second;
  std::string from = origin.seed ? "seed " + std::to_string(*origin.seed) : "a saved state";
  return std::string("<") + public_module + '.' + text_of_engine<Engine>.name + ": " +
         str_of(python_int(origin.draws)) + " draws after " + from + '>';
}

// Behind both bindings of the random method; engines that cannot fill in parallel leave workers at
// 1. The array is settled before the engine is locked, and the draw count moves under the same
// lock as the engine.
template <class Engine>
py::object random(py::handle object, const py::object& size, const py::object& out,
                  unsigned workers = 1) {
  Self<Engine>& self = unwrap<Engine>(object);
  if (size.is_none() && out.is_none()) return py::float_(draw(self));
  py::array array = float_output(size, out);
  // Pointer, length and alignment are read here because the work below may run with the GIL
  // released, where Python objects must not be touched. array keeps the memory alive meanwhile.
  auto* const first = static_cast<Real*>(array.mutable_data());
  const auto n = static_cast<unsigned long long>(array.size());
  const bool aligned = aligned_for_real(array);
  // From gil_release_threshold values on, e and origin are copies, stored back only when the
  // lambda returns. An interrupt there drops both the draws and the count, though out may already
  // be partly overwritten.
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

// Instantiated for each engine; if constexpr leaves out what an engine cannot support. The methods
// written out here share an order: arguments are converted and checked first, then the engine is
// reached through with_gil, sized or snapshot, which take its lock.
template <class Engine>
void bind_engine(py::module_& module) {
  const EngineText& text = text_of_engine<Engine>;
  py::class_<Self<Engine>> engine(module, text.name, text.summary);
  // Replaces the module name pybind11 takes from module. pickle stores a class under this name and
  // imports it again from there.
  engine.attr("__module__") = public_module;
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
  // __init__, __setstate__ and the same call through the type's call slot, past pybind11.
  bind_cpython_slots(engine);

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

  // if constexpr, not a plain if, so that EngineTraits needs a jump_threshold only for engines
  // that jump. The other classes lack the attribute.
  if constexpr (!discard_draws<Engine>)
    engine.attr("jump_threshold") = EngineTraits<Engine>::jump_threshold;
  engine.def(
      "discard",
      [](py::handle object, py::handle n) {
        Self<Engine>& self = unwrap<Engine>(object);
        // One call takes at most 2**64 - 1, but the total may go beyond: two such calls on a fresh
        // engine leave draws at 2**65 - 2, which the 128-bit count still holds.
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
        // k of 0 is allowed and gives an empty list.
        if (workers < 0) throw py::value_error("k must not be negative");
        const unsigned long long step = count_argument(block, "block");
        // The lock is held just for this copy. Other threads may draw from the engine during the
        // loop without changing the result, and origin keeps any seed, so the new engines' reprs
        // count from it.
        auto [current, origin] = self.snapshot();
        std::vector<std::pair<Engine, Origin>> made;
        {
          const py::gil_scoped_release release;
          for (Integer i = 0; i < workers; ++i) {
            // Engine 0 is the copy itself, so k engines need k - 1 discards. With k = 3, block =
            // 10 and 5 draws already made, the engines stand at 5, 15 and 25 draws.
            if (i > 0) {
              discard_polled(current, step);
              origin.draws += step;
              // A jump does not poll for signals in discard_polled, nor does a block that fits one
              // piece, so without this a large k could not be interrupted.
              if (i % 64 == 0) poll_signals();
            }
            made.emplace_back(current, origin);
          }
        }
        // Python objects need the GIL, which is held again here. Each Self has its own lock and is
        // deleted with its Python object; the items are of the bound class even when split is
        // called on a subclass.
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
        // Parsed in full into a local before the lock is taken, so a bad line throws while the
        // engine is still untouched.
        const Engine restored = parse_state<Engine>(line);
        // state_line writes the engine without its origin, so the origin starts afresh and repr
        // reads "0 draws after a saved state". A pickled state brings seed and count along.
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
        // NotImplemented lets Python try the other operand and then fall back to identity, so
        // comparing a Ran1 with a Ran2 gives False and raises nothing.
        if (!PyObject_TypeCheck(b.ptr(), python_type<Engine>))
          return py::reinterpret_borrow<py::object>(Py_NotImplemented);
        // Each snapshot locks and unlocks in turn, so the two locks are not held together: a == b
        // in one thread and b == a in another cannot deadlock, and a == a does not meet its own
        // lock. Origins are not compared, so a seeded engine equals one restored from its line.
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
      [](py::handle object) { return pickled_state(object, unwrap<Engine>(object).snapshot()); },
      kept(doc("__getstate__(self, /)",
               "(state, seed, draws): the state line and the two fields repr shows, and "
               "a subclass's attributes as a fourth item where it has any: its __dict__, "
               "or with slots set the pair (__dict__ or None, slots' values by name).")));

  // Every pickle protocol, copy and deepcopy make the object with __new__ and give it its state:
  // protocols 0 and 1 would otherwise make it with object.__new__, which a pybind11 class refuses.
  engine.def(
      "__reduce__",
      [](py::handle object) {
        // copyreg.__newobj__ makes the object without calling __init__, and the state then goes to
        // __setstate__. The type is the object's own, which keeps a subclass, and __getstate__ is
        // looked up on the object, so a subclass's override counts.
        return py::make_tuple(py::module_::import("copyreg").attr("__newobj__"),
                              py::make_tuple(py::type::handle_of(object)),
                              object.attr("__getstate__")());
      },
      kept(doc("__reduce__(self, /)", "What pickle and copy make the engine again from.")));
}

}  // namespace

void bind_engines(py::module_& module) {
  // The lambda has no parameter to deduce Engine from, so for_each_engine names the type as its
  // template argument.
  for_each_engine([&]<class Engine>() { bind_engine<Engine>(module); });
}

}  // namespace qorv::python
