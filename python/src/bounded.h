// Integers uniform on a range, made without bias from an engine's raw integers, by the rule that
// integers' docstring states (integers_rule in raw_integers.h), so that anyone can reproduce them.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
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

  // n values low + offset, each offset as next makes it, into out, adding the raw draws they take
  // to draws. T holds every value of the range; low + offset is formed modulo 2**64, which T's
  // conversion reduces to the same value.
  template <class T, class Engine, class Count>
  void fill(Engine& engine, Count& draws, std::uint64_t low, T* out, std::size_t n) const {
    if (digits_ != 1) {
      for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<T>(low + next(engine, draws));
      return;
    }
    // One raw draw a value, the common case. The local copy cannot alias out: its fields need no
    // reload after each store to out.
    static_assert(Engine::integer_max < (1 << 30));
    Engine local = engine;
    const auto limit = static_cast<Integer>(limit_);
    if constexpr (requires(Keep<T> keep) { local.for_each_integer(n, keep); }) {
      // Each value mapped as the engine's bulk draws hand it over, while the next draw waits on
      // its loads, and written over by the next where rejected: all that remain asked for at
      // once, the rejected drawn again after, so that the draws are exactly next's.
      const ScalarModulo modulo(static_cast<std::uint32_t>(width_));
      while (n != 0) {
        T* const end = local.for_each_integer(n, Keep<T>{out, limit, low, modulo}).out;
        draws += n;
        n -= static_cast<std::size_t>(end - out);
        out = end;
      }
    } else {
      // Raw integers in blocks, then a mapping that vectorises; in the rare block with a rejected
      // draw, the mapping again, keeping the rest in order. A block asks only for as many draws as
      // values remain, so the draws are exactly next's.
      const Modulo modulo(static_cast<std::uint32_t>(width_));
      const auto value = [&](Integer u) {
        return static_cast<T>(low + modulo.of(static_cast<std::uint32_t>(u)));
      };
      std::array<Integer, block> raw;
      while (n != 0) {
        const std::size_t count = std::min(n, block);
        local.generate_integers(raw.data(), raw.data() + count);
        unsigned rejected = 0;
        for (std::size_t i = 0; i < count; ++i) {
          rejected |= raw[i] >= limit ? 1U : 0U;
          out[i] = value(raw[i]);
        }
        std::size_t kept = count;
        if (rejected != 0) {
          kept = 0;
          for (std::size_t i = 0; i < count; ++i) {
            if (raw[i] < limit) out[kept++] = value(raw[i]);
          }
        }
        draws += count;
        out += kept;
        n -= kept;
      }
    }
    engine = local;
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
  // u mod w for raw integers u below 2**30 and 2 <= w <= 2**30, without a division: with l the bits
  // of w - 1 and m = floor(2**(30 + l) / w) + 1, below 2**32, the quotient is u * m over
  // 2**(30 + l), rounded down, for every such u. The products are 32 by 32 bits, which vectorise.
  class Modulo {
   public:
    explicit Modulo(std::uint32_t w) : w_(w), shift_(30 + std::bit_width(w - 1)) {
      m_ = static_cast<std::uint32_t>((std::uint64_t{1} << shift_) / w + 1);
    }
    std::uint32_t of(std::uint32_t u) const {
      const auto quotient = static_cast<std::uint32_t>(std::uint64_t{u} * m_ >> shift_);
      return u - quotient * w_;
    }

   private:
    std::uint32_t w_, m_;
    int shift_;
  };

  // The same remainder with no shift, for one value at a time, where a shift by a variable count
  // would hold a register of its own: with M = floor((2**64 - 1) / w) + 1 = (2**64 + e) / w, e
  // below w, and u = q w + r, the product M u modulo 2**64 is q e + M r (below 2**64, as M is at
  // least 2**34), and that times w over 2**64 is r + e u / 2**64, of which e u < 2**60 rounds off.
  class ScalarModulo {
   public:
    explicit ScalarModulo(std::uint32_t w) : w_(w), m_(UINT64_MAX / w + 1) {}
    std::uint64_t of(std::uint32_t u) const {
      return static_cast<std::uint64_t>(static_cast<Wide>(m_ * u) * w_ >> 64);
    }

   private:
    std::uint64_t w_, m_;
  };

  static constexpr std::size_t block = 1024;  // raw integers drawn at a time

  // Each raw integer's value written at out, which moves on past it where it is below limit. The
  // rule's numbers held by value: a store to out could not change them, so they stay in registers.
  template <class T>
  struct Keep {
    T* out;
    Integer limit;
    std::uint64_t low;
    ScalarModulo modulo;
    void operator()(Integer u) noexcept {
      *out = static_cast<T>(low + modulo.of(static_cast<std::uint32_t>(u)));
      if (u < limit) [[likely]]
        ++out;
    }
  };

  Wide width_ = 1;
  Wide limit_ = 0;
  int digits_ = 0;
};

}  // namespace qorv::python
