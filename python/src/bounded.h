// Integers uniform on a range, made without bias from an engine's raw integers, by the rule that
// integers' docstring states (integers_rule in raw_integers.h), so that anyone can reproduce them.
#pragma once

#include <cstdint>

#include <qorv/library.h>

namespace qorv::python {

__extension__ typedef unsigned __int128 Wide;

// The rule for one range of w values, 1 .. 2**64.
class Bounded {
 public:
  template <class Engine>
  static Bounded of(Wide w) {
    constexpr Wide raw = static_cast<Wide>(Engine::integer_max) + 1;
    Bounded made;
    made.width_ = w;
    if (w <= 1) return made;
    Wide span = raw;
    made.digits_ = 1;
    while (span < w) {
      span *= raw;
      ++made.digits_;
    }
    made.limit_ = span - span % w;
    return made;
  }

  // The next offset from low, 0 .. w - 1, adding the raw draws it takes to draws.
  template <class Engine, class Count>
  std::uint64_t next(Engine& engine, Count& draws) const {
    constexpr Wide raw = static_cast<Wide>(Engine::integer_max) + 1;
    if (digits_ == 0) return 0;
    if (digits_ == 1) {  // the common case, in 64-bit arithmetic
      const auto limit = static_cast<std::uint64_t>(limit_),
                 width = static_cast<std::uint64_t>(width_);
      for (;;) {
        const auto u = static_cast<std::uint64_t>(engine.next_integer());
        ++draws;
        if (u < limit) return u % width;
      }
    }
    for (;;) {
      Wide v = 0;
      for (int i = 0; i < digits_; ++i) v = v * raw + static_cast<Wide>(engine.next_integer());
      draws += static_cast<unsigned>(digits_);
      if (v < limit_) return static_cast<std::uint64_t>(v % width_);
    }
  }

 private:
  Wide width_ = 1;
  Wide limit_ = 0;
  int digits_ = 0;
};

}  // namespace qorv::python
