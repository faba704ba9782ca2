// What the engine suites share: values as bits, a run of draws, an engine after draws or a
// discard, a bulk integer fill against single draws, an engine's saved line and the engine read
// from one, a named starting state, each engine's procedure and its name, and the engines' names
// for typed tests.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <qorv/engines.h>
#include <qorv/library.h>

#include "engine_list.h"

namespace qorv {

inline std::uint32_t bits(Real x) { return std::bit_cast<std::uint32_t>(x); }

template <class Engine>
std::vector<std::uint32_t> draws(Engine& engine, int n) {
  std::vector<std::uint32_t> drawn;
  for (int i = 0; i < n; ++i) drawn.push_back(bits(engine()));
  return drawn;
}

// The line << writes for engine, newline included.
template <class Engine>
std::string saved_line(const Engine& engine) {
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

// Engines that made the same draws two ways, in bulk and one by one.
template <class Engine>
struct BulkAndSingle {
  Engine bulk, single;
};

// generate_integers over n values from start against as many next_integer() calls: the same
// values, one place on either side left untouched, and an equal engine after. Returns both
// engines, for a suite to take further.
template <class Engine>
BulkAndSingle<Engine> expect_integers_as_draws(const Engine& start, std::size_t n) {
  BulkAndSingle<Engine> made{start, start};
  std::vector<Integer> values(n + 2, -1), expected(n + 2, -1);
  made.bulk.generate_integers(values.data() + 1, values.data() + 1 + n);
  for (std::size_t i = 1; i <= n; ++i) expected[i] = made.single.next_integer();
  EXPECT_EQ(values, expected);
  EXPECT_EQ(made.bulk, made.single);
  return made;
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

// A state a suite starts from, and what it is, for the failure's trace.
template <class Engine>
struct Start {
  const char* what;
  Engine engine;
};

// Each engine's procedure, and its name as a string.
template <class Engine>
Real procedure(Integer& seed) {
  return EngineTraits<Engine>::procedure(seed);
}

template <class Engine>
std::string engine_name() {
  return std::string(EngineTraits<Engine>::name);
}

// The typed suites' lists: every engine, and those with integers.
using Engines = EnginesAs<::testing::Types>;
using EnginesWithIntegers = EnginesAs<::testing::Types, EnginesWhere<HasIntegers>>;

struct EngineNames {
  template <class Engine>
  static std::string GetName(int) {
    return engine_name<Engine>();
  }
};

}  // namespace qorv
