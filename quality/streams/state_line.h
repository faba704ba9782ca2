// What the analyses read of an engine's state: its text line (operator<<) is the only public view
// of the fields, so they are parsed from there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <qorv/detail/ran3_jump.h>
#include <qorv/engines.h>

namespace streams {

// The first count fields after the engine's name, read as integers.
template <class Engine>
std::vector<std::int64_t> leading_fields(const Engine& engine, std::size_t count) {
  std::ostringstream line;
  line << engine;
  std::istringstream in(line.str());
  std::string name;
  in >> name;
  std::vector<std::int64_t> fields(count);
  for (auto& field : fields) in >> field;
  if (!in) throw std::runtime_error("unexpected state line: " + line.str());
  return fields;
}

// RAN1's three congruential states.
struct Triple {
  qorv::Integer g1, g2, g3;
};

inline Triple triple(const qorv::Ran1& engine) {
  const auto f = leading_fields(engine, 3);
  return {static_cast<qorv::Integer>(f[0]), static_cast<qorv::Integer>(f[1]),
          static_cast<qorv::Integer>(f[2])};
}

// RAN3's table and the slot drawn last, as the jump takes them.
struct Ran3State {
  qorv::detail::ran3::Table table{};
  qorv::Integer drawn_last = qorv::detail::ran3::table_size;
};

inline Ran3State ran3_state(const qorv::Ran3& engine) {
  const auto f = leading_fields(engine, 1 + qorv::detail::ran3::table_size);
  Ran3State state;
  state.drawn_last = static_cast<qorv::Integer>(f[0]);
  for (std::size_t slot = 1; slot < state.table.size(); ++slot)
    state.table[slot] = static_cast<qorv::Integer>(f[slot]);
  return state;
}

}  // namespace streams
