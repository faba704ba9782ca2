// What Python users read of the engines: each class's summary and the phrases its methods'
// docstrings share. This is the one place where an engine is described to them.
#pragma once

#include <string>
#include <utility>

#include <qorv/engines.h>

namespace qorv::python {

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
inline constexpr EngineText text_of_engine<Ran1>{
    "Ran1",
    "Ran1(seed=1)\n--\n\n"
    "RAN1's engine: three congruential generators, two joined into one fraction, shuffled through "
    "97 slots that the third picks. It has no raw integers: its deviate is made of two "
    "generators' values. Only to reproduce results made with RAN1: it fails most of the "
    "statistical battery.",
    "Deviates are in [0, 1]: exactly 1.0 can occur, about once in 3.6 * 10**7 draws."};
template <>
inline constexpr EngineText text_of_engine<Ran2>{
    "Ran2",
    "Ran2(seed=1)\n--\n\n"
    "RAN2's engine: one congruential generator shuffled through 97 slots. Its raw integers "
    "(random_raw) are in 0 .. 714024, and a deviate is one of them times the binary32 rounding of "
    "1 / 714025. It has no jump: discard and split draw their way.",
    "Deviates are in [0, 1): never 1.0."};
template <>
inline constexpr EngineText text_of_engine<Ran3>{
    "Ran3",
    "Ran3(seed=1)\n--\n\n"
    "RAN3's engine: a subtractive generator of 55 integers modulo 10**9. Its raw integers "
    "(random_raw) are in 0 .. 999999999, and a deviate is one of them times the binary32 rounding "
    "of 1 / 10**9. Seeds s and -s give the same sequence; seed -2**31 raises FixedOverflow. "
    "discard and split jump, however far.",
    "Deviates are in [0, 1]: exactly 1.0 is the raw integer 999999999, once in 10**9 draws."};

// What random and random_raw say of workers, on the engines that jump.
inline constexpr const char* workers_text =
    "With workers, the fill is split over that many threads (-1: one for each CPU the process "
    "may run on), each jumping a copy of the engine to its slice; the values and the engine's "
    "final state are the same for every workers. workers 0 or below -1 is a ValueError.";

// A docstring whose first line inspect.signature reads. pybind11's methods take self as a plain
// parameter: its functions' __self__ is no instance, so that inspect would drop a $self.
inline std::string doc(const char* signature, const std::string& text) {
  return std::string(signature) + "\n--\n\n" + text;
}

// Docstrings made at import, kept for the life of the process: a C method keeps a pointer to its
// own.
inline const char* kept(std::string text) { return (new std::string(std::move(text)))->c_str(); }

}  // namespace qorv::python
