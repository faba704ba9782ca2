// What the engine suites share: values as bits, a run of draws, an engine after draws or a
// discard, an engine's line and the engine read from one, and the engines' names for typed tests.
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

// engine after n more draws, made one by one. The engines are taken by reference: g++ notes an old
// ABI change at every function that takes a value as aligned as Ran1.
template <class Engine>
Engine after_draws(const Engine& start, unsigned long long n) {
  Engine engine = start;
  for (; n != 0; --n) engine();
  return engine;
}

template <class Engine>
Engine discarded(const Engine& start, unsigned long long n) {
  Engine engine = start;
  engine.discard(n);
  return engine;
}

// The engine that line reads as; the read is expected to succeed.
template <class Engine>
Engine from_text(const std::string& line) {
  std::istringstream in(line);
  Engine engine;
  in >> engine;
  EXPECT_TRUE(in) << line;
  return engine;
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
