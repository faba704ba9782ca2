// Ran1's bulk generation. The three generators of the next draws are computed ahead in lanes (16
// with AVX2, 32 with AVX-512), each stepping as many draws at a time (k steps of x -> a x + c are
// again such a step), in double precision, where every product of two values below 2^18 is
// exact; with them, each draw's slot and its new fraction. What stays serial is the shuffle:
// out[i] = table[j[i]], table[j[i]] = v[i].
// The vector code is written with the compiler's vector types and compiled once per instruction
// set by a target attribute, so that the library itself keeps the oldest x86-64 as its target.
#include "ran1_bulk.h"
#include "ran1_lane.h"
#include "vector_kernel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <qorv/detail/congruential.h>
#include <qorv/detail/ran1.h>
#include <qorv/engines.h>
#include <qorv/library.h>

namespace qorv::detail {

namespace {

constexpr std::size_t block = 256;  // values made ahead of each shuffle pass

// Adding and subtracting 1.5 * 2^52 rounds a double below 2^51 to the nearest integer.
constexpr double round_constant = 6755399441055744.0;

// The generator stepped lanes times, as doubles: x -> a x + c mod m.
struct LaneStep {
  double multiplier, increment, modulus, reciprocal;
};

struct SlotScale {
  double ratio, offset;  // 97 / m and 1 / (2 m)
};

constexpr SlotScale slot_scale(const Congruential& g) {
  return {97.0 / static_cast<double>(g.modulus), 0.5 / static_cast<double>(g.modulus)};
}

constexpr LaneStep lane_step(const Congruential& g, std::size_t lanes) {
  const auto m = static_cast<std::uint64_t>(g.modulus);
  std::uint64_t a = 1, c = 0;
  for (std::size_t k = 0; k < lanes; ++k) {
    a = a * static_cast<std::uint64_t>(g.multiplier) % m;
    c = (c * static_cast<std::uint64_t>(g.multiplier) + static_cast<std::uint64_t>(g.increment)) %
        m;
  }
  return {static_cast<double>(a), static_cast<double>(c), static_cast<double>(m),
          1.0 / static_cast<double>(m)};
}

// The compiler's vectors of W doubles, and of as many 64-bit integers.
template <std::size_t W>
struct Vectors;
template <>
struct Vectors<4> {
  typedef double Doubles __attribute__((vector_size(32)));
  typedef std::int64_t Mask __attribute__((vector_size(32)));
  typedef float Floats __attribute__((vector_size(16)));
  typedef std::int32_t Slots __attribute__((vector_size(16)));
};
template <>
struct Vectors<8> {
  typedef double Doubles __attribute__((vector_size(64)));
  typedef std::int64_t Mask __attribute__((vector_size(64)));
  typedef float Floats __attribute__((vector_size(32)));
  typedef std::int32_t Slots __attribute__((vector_size(32)));
};

// W doubles a vector, V vectors for each generator: V independent chains of dependent operations
// per row of lanes.
template <std::size_t W, std::size_t V>
struct Lanes {
  using Doubles = typename Vectors<W>::Doubles;
  using Mask = typename Vectors<W>::Mask;
  using Floats = typename Vectors<W>::Floats;
  using Slots = typename Vectors<W>::Slots;
  static constexpr std::size_t vectors = V, lanes = W * V, rows_per_block = block / lanes;
  static_assert(block % lanes == 0);

  // t = a x + c is below 2^37 and exact; q = round(t / m) is floor(t / m) or one more, and the
  // remainder t - q m, exact, is then in -m .. m-1.
  [[gnu::always_inline]] static Doubles step(Doubles x, const LaneStep& s) {
    const Doubles t = x * s.multiplier + s.increment;
    const Doubles q = (t * s.reciprocal + round_constant) - round_constant;
    const Doubles r = t - q * s.modulus;
    return r < 0 ? r + s.modulus : r;
  }

  // floor(97 x / m), the slot 0 .. 96, truncated from x * (97 / m) + 1 / (2 m). The fraction of
  // 97 x / m is a multiple of 1 / m, at most 1 - 1 / m, so the sum lies at least 1 / (2 m), about
  // 2 * 10^-6, inside the interval that truncates to the slot; both roundings err by under 10^-13.
  [[gnu::always_inline]] static Slots slot(Doubles x, const SlotScale& s) {
    return __builtin_convertvector(x * s.ratio + s.offset, Slots);
  }

  // Lane k starts at the generators after k + 1 draws; the scalar state stays at the last draw
  // made. Returns how many draws it made, a multiple of lanes.
  [[gnu::always_inline]] static std::size_t fill(Integer& g1, Integer& g2, Integer& g3,
                                                 ran1::Table& table, Real* out, std::size_t n) {
    static constexpr LaneStep step1 = lane_step(ran1::generator1, lanes),
                              step2 = lane_step(ran1::generator2, lanes),
                              step3 = lane_step(ran1::generator3, lanes);
    static constexpr SlotScale slots3 = slot_scale(ran1::generator3);
    static_assert(Congruential::slots == 97);
    const std::size_t rows = n / lanes;
    Doubles x1[vectors], x2[vectors], x3[vectors];
    {
      Integer y1 = g1, y2 = g2, y3 = g3;
      for (std::size_t k = 0; k < lanes; ++k) {
        y1 = ran1::generator1.step(y1), y2 = ran1::generator2.step(y2),
        y3 = ran1::generator3.step(y3);
        x1[k / W][k % W] = y1, x2[k / W][k % W] = y2, x3[k / W][k % W] = y3;
      }
    }
    alignas(64) Real fractions[block];
    alignas(64) std::int32_t slots[block];
    for (std::size_t first_row = 0; first_row < rows; first_row += rows_per_block) {
      const std::size_t block_rows = std::min(rows_per_block, rows - first_row);
      Mask near_midpoint{};
      for (std::size_t r = 0; r < block_rows; ++r) {
        for (std::size_t v = 0; v < vectors; ++v) {
          if (first_row + r != 0) {
            x1[v] = step(x1[v], step1), x2[v] = step(x2[v], step2), x3[v] = step(x3[v], step3);
          }
          const Doubles d = ran1_lane::fraction_double(x1[v], x2[v]);
          near_midpoint |= ran1_lane::near_midpoint<Mask>(d);
          const Floats f = ran1_lane::rounded<Floats>(d);
          const Slots j = slot(x3[v], slots3);
          __builtin_memcpy(&fractions[r * lanes + v * W], &f, sizeof f);
          __builtin_memcpy(&slots[r * lanes + v * W], &j, sizeof j);
        }
      }
      const std::size_t count = block_rows * lanes;
      bool any = false;
      for (std::size_t w = 0; w < W; ++w) any |= near_midpoint[w] < 0;
      if (any) [[unlikely]] {
        // Rare (about once in 10^8 draws): the block's fractions again, one by one, exactly.
        Integer y1 = g1, y2 = g2;
        for (std::size_t i = 0; i < count; ++i) {
          y1 = ran1::generator1.step(y1), y2 = ran1::generator2.step(y2);
          fractions[i] = ran1::fraction(y1, y2);
        }
      }
      for (std::size_t i = 0; i < count; ++i) {
        Real& entry = table[static_cast<std::size_t>(slots[i])];
        out[i] = entry;
        entry = fractions[i];
      }
      out += count;
      g1 = static_cast<Integer>(x1[vectors - 1][W - 1]);
      g2 = static_cast<Integer>(x2[vectors - 1][W - 1]);
      g3 = static_cast<Integer>(x3[vectors - 1][W - 1]);
    }
    return rows * lanes;
  }
};

}  // namespace

#if QORV_X86_VECTOR_UNITS
[[gnu::target("avx2")]] std::size_t ran1_lanes_avx2(Integer& g1, Integer& g2, Integer& g3,
                                                    ran1::Table& table, Real* out, std::size_t n) {
  return Lanes<4, 4>::fill(g1, g2, g3, table, out, n);
}

[[gnu::target("avx512f")]] std::size_t ran1_lanes_avx512(Integer& g1, Integer& g2, Integer& g3,
                                                         ran1::Table& table, Real* out,
                                                         std::size_t n) {
  return Lanes<8, 4>::fill(g1, g2, g3, table, out, n);
}
#endif

void Ran1Bulk::generate(Ran1& engine, const VectorUnit& unit, Real* out, std::size_t n) {
  std::size_t made = 0;
  if (unit.ran1) {
    made = unit.ran1(engine.g1_, engine.g2_, engine.g3_, engine.table_, out, n);
    if (made != 0) engine.derive();
  }
  draw_each(engine, out + made, n - made);
}

}  // namespace qorv::detail

namespace qorv {

void Ran1::fill(Real* out, std::size_t n) {
  detail::Ran1Bulk::generate(*this, detail::running_vector_unit(), out, n);
}

}  // namespace qorv
