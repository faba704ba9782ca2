// An engine's saved fields as plain values, in the order its text line holds them: the one place
// that knows an engine's members. The text code writes and reads these; qorv's own analyses and
// tests read them to reason about a state. Private to qorv: not installed.
#pragma once

#include <algorithm>
#include <array>

#include <qorv/detail/ran1.h>
#include <qorv/detail/ran2.h>
#include <qorv/detail/ran3.h>
#include <qorv/engines.h>

namespace qorv::detail {

struct Ran1Fields {
  Integer g1, g2, g3;
  ran1::Table slots;  // slot j at slots[j - 1]
};
struct Ran2Fields {
  Integer congruential, last;  // last: the value handed out last
  ran2::Table slots;           // slot j at slots[j - 1]
};
struct Ran3Fields {
  Integer last_slot;                            // the slot drawn last, 1 .. 55
  std::array<Integer, ran3::table_size> slots;  // slot j at slots[j - 1]
};

// restore sets the fields as they are: only the text code's checks make them one of the states
// that seeding and drawing reach.
struct EngineFields {
  static Ran1Fields of(const Ran1& engine) {
    return {engine.g1_, engine.g2_, engine.g3_, engine.table_};
  }
  static void restore(Ran1& engine, const Ran1Fields& fields) {
    engine.g1_ = fields.g1;
    engine.g2_ = fields.g2;
    engine.g3_ = fields.g3;
    engine.table_ = fields.slots;
    engine.derive();
  }

  static Ran2Fields of(const Ran2& engine) {
    return {engine.congruential_, engine.last_, engine.table_};
  }
  static void restore(Ran2& engine, const Ran2Fields& fields) {
    engine.congruential_ = fields.congruential;
    engine.last_ = fields.last;
    engine.table_ = fields.slots;
    engine.derive();  // the members that follow from the saved ones
  }

  static Ran3Fields of(const Ran3& engine) {
    Ran3Fields fields{engine.a_, {}};
    std::copy(engine.table_.begin() + 1, engine.table_.end(), fields.slots.begin());
    return fields;
  }
  static void restore(Ran3& engine, const Ran3Fields& fields) {
    engine.a_ = fields.last_slot;
    std::copy(fields.slots.begin(), fields.slots.end(), engine.table_.begin() + 1);
  }
};

template <class Engine>
auto fields_of(const Engine& engine) {
  return EngineFields::of(engine);
}

}  // namespace qorv::detail
