// What the engine suites share: values as bits, a run of draws, an engine's line, and the engines'
// names for typed tests.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <qorv/engines.h>

namespace qorv {

inline std::uint32_t bits(Real x) { return std::bit_cast<std::uint32_t>(x); }

template <class Engine>
std::vector<std::uint32_t> draws(Engine& engine, int n) {
  std::vector<std::uint32_t> drawn;
  for (int i = 0; i < n; ++i) drawn.push_back(bits(engine()));
  return drawn;
}

template <class Engine>
std::string text_of(const Engine& engine) {
  std::ostringstream out;
  out << engine;
  return out.str();
}

template <class Engine>
inline constexpr const char* engine_name = nullptr;
template <>
inline constexpr const char* engine_name<Ran1> = "Ran1";
template <>
inline constexpr const char* engine_name<Ran2> = "Ran2";
template <>
inline constexpr const char* engine_name<Ran3> = "Ran3";

using Engines = ::testing::Types<Ran1, Ran2, Ran3>;

struct EngineNames {
  template <class Engine>
  static std::string GetName(int) {
    return engine_name<Engine>;
  }
};

}  // namespace qorv
