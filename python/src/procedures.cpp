// qorv.RAN1, RAN2 and RAN3: the procedures, with their process-wide state. Each call keeps the GIL
// from start to end, so that calls from Python threads never overlap.
#include <pybind11/pybind11.h>

#include <qorv/library.h>

#include "bindings.h"

namespace qorv::python {

namespace {

// The procedure is a template argument, so each instantiation is a plain function that def can
// bind. A Python int cannot be changed in place, so the procedure updates a local copy and the
// tuple hands it back: RAN1(-5) initialises the state and returns 1 as the seed for the next call.
template <Real (*procedure)(Integer&)>
py::tuple call(py::handle seed) {
  Integer value = integer_argument(seed, "seed");
  const Real deviate = procedure(value);
  return py::make_tuple(static_cast<double>(deviate), value);
}

constexpr const char* returns =
    " Returns (deviate, seed_after): the deviate as a Python float holding the binary32 value "
    "exactly, and what the call left in the seed variable, which the next call takes.";

}  // namespace

// Each docstring is a temporary that lives to the end of its def statement, which is long enough
// because pybind11 keeps its own copy of the text.
void bind_procedures(py::module_& module) {
  module.def("RAN1", call<RAN1>, py::arg("seed"),
             (std::string("RAN1(seed)\n--\n\nRAN1 on the seed variable seed: a "
                          "negative seed, or the first call of "
                          "the process, initialises its process-wide state from it and sets the "
                          "seed to 1; otherwise the seed is not read. The deviate can be exactly "
                          "1.0.") +
              returns)
                 .c_str());
  // Unlike RAN1's, the returned seed carries part of the state: passing an earlier one again takes
  // the congruential sequence back while the shuffle table stays as it is now.
  module.def("RAN2", call<RAN2>, py::arg("seed"),
             (std::string("RAN2(seed)\n--\n\nRAN2 on the seed variable seed: a "
                          "negative seed, or the first call of "
                          "the process, initialises its process-wide shuffle table from it. The "
                          "congruential state lives in the seed, in 0 .. 714024 after every call. "
                          "The deviate is in [0, 1).") +
              returns)
                 .c_str());
  // -2**31 is the one 32-bit seed whose negation does not fit, the largest value being 2**31 - 1.
  module.def("RAN3", call<RAN3>, py::arg("seed"),
             (std::string("RAN3(seed)\n--\n\nRAN3 on the seed variable seed: a "
                          "negative seed, or the first call of "
                          "the process, initialises its process-wide state from it and sets the "
                          "seed to 1; seeds s and -s give the same sequence. Seed -2**31 raises "
                          "FixedOverflow and leaves RAN3 uninitialised, so that the next call "
                          "initialises again. The deviate can be exactly 1.0.") +
              returns)
                 .c_str());
}

}  // namespace qorv::python
