// Ran1's fill over lanes of 32-bit words (ran1_word_lanes.h), for a vector Unit of W words.
//
// V vectors of W lanes; each lane makes a contiguous run of R draws, so that every step is the
// single step, whose sum fits a word. Lane k starts at the generators after k R draws, set by a
// jump of R steps at a time (x -> a^R x + c_R, in 64 bits, once per lane and run). The lanes leave
// each draw's slot and fraction in a buffer, row by row; the shuffle then walks it in the draws'
// order: out[i] = table[slot[i]], table[slot[i]] = fraction[i], the one serial part, which runs
// beside the lanes of the next block.
//
// Included, like ran1_word_lanes.h, after the including file's QORV_TARGET_PUSH, and after every
// other header it needs, so that only the code here is compiled for the unit's instructions.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include <qorv/detail/congruential.h>
#include <qorv/detail/ran1.h>
#include <qorv/detail/ran1_jump.h>
#include <qorv/types.h>

#include "ran1_word_lanes.h"
#include "vector_kernel.h"

namespace qorv::detail::ran1_words {

// The compiler's vectors of W words, floats and doubles; half the lanes' doubles fill one vector.
template <std::size_t W>
struct VectorTypes;
template <>
struct VectorTypes<8> {
  typedef std::uint32_t Words __attribute__((vector_size(32)));
  typedef std::int32_t SignedWords __attribute__((vector_size(32)));
  typedef float Floats __attribute__((vector_size(32)));
  typedef std::int32_t HalfWords __attribute__((vector_size(16)));
  typedef float HalfFloats __attribute__((vector_size(16)));
  typedef double Doubles __attribute__((vector_size(32)));
  typedef std::uint64_t DoubleBits __attribute__((vector_size(32)));
  typedef double AllDoubles __attribute__((vector_size(64)));
};
template <>
struct VectorTypes<16> {
  typedef std::uint32_t Words __attribute__((vector_size(64)));
  typedef std::int32_t SignedWords __attribute__((vector_size(64)));
  typedef float Floats __attribute__((vector_size(64)));
  typedef std::int32_t HalfWords __attribute__((vector_size(32)));
  typedef float HalfFloats __attribute__((vector_size(32)));
  typedef double Doubles __attribute__((vector_size(64)));
  typedef std::uint64_t DoubleBits __attribute__((vector_size(64)));
  typedef double AllDoubles __attribute__((vector_size(128)));
};

// Their operations but the multiply-add, which the Unit adds. Tag is the Unit itself, so that
// every instantiation belongs to one unit's file and is compiled for its set alone.
template <std::size_t W, class Tag>
struct VectorOps : VectorTypes<W> {
  static constexpr std::size_t width = W;
  using Types = VectorTypes<W>;
  using Words = typename Types::Words;
  using SignedWords = typename Types::SignedWords;
  using Floats = typename Types::Floats;
  using HalfWords = typename Types::HalfWords;
  using HalfFloats = typename Types::HalfFloats;
  using Doubles = typename Types::Doubles;
  using DoubleBits = typename Types::DoubleBits;
  using AllDoubles = typename Types::AllDoubles;

  [[gnu::always_inline]] static Floats to_float(Words x) {
    return __builtin_convertvector(__builtin_bit_cast(SignedWords, x), Floats);
  }
  [[gnu::always_inline]] static Words truncate(Floats f) {
    return __builtin_bit_cast(Words, __builtin_convertvector(f, SignedWords));
  }
  [[gnu::always_inline]] static Words min(Words a, Words b) { return a < b ? a : b; }

  // Every lane's word as a double, in one conversion that the compiler splits in two vectors.
  [[gnu::always_inline]] static AllDoubles to_doubles(Words x) {
    return __builtin_convertvector(__builtin_bit_cast(SignedWords, x), AllDoubles);
  }
  template <std::size_t... I>
  [[gnu::always_inline]] static Doubles low_half(AllDoubles d, std::index_sequence<I...>) {
    return __builtin_shufflevector(d, d, I...);
  }
  template <std::size_t... I>
  [[gnu::always_inline]] static Doubles high_half(AllDoubles d, std::index_sequence<I...>) {
    return __builtin_shufflevector(d, d, (I + W / 2)...);
  }
  template <std::size_t... I>
  [[gnu::always_inline]] static Floats join(HalfFloats a, HalfFloats b, std::index_sequence<I...>) {
    return __builtin_shufflevector(a, b, I..., (I + W / 2)...);
  }
  // The low words of a's doubles in the even lanes and b's in the odd ones: one blend.
  template <std::size_t... I>
  [[gnu::always_inline]] static Words low_words(Doubles a, Doubles b, std::index_sequence<I...>) {
    return __builtin_shufflevector(
        __builtin_bit_cast(Words, a),
        __builtin_bit_cast(Words, __builtin_bit_cast(DoubleBits, b) << 32),
        (I % 2 == 0 ? I : I + W)...);
  }

  // The fractions of W lanes, and the smallest midpoint distance so far (ran1_word_lanes.h).
  template <class Unit, class Constants>
  [[gnu::always_inline]] static Floats fractions(Words x1, Words x2, Words& nearest,
                                                 const Constants& k) {
    constexpr auto half = std::make_index_sequence<W / 2>();
    const AllDoubles y1 = to_doubles(x1), y2 = to_doubles(x2);
    const Doubles a = fraction_double<Unit>(low_half(y1, half), low_half(y2, half), k);
    const Doubles b = fraction_double<Unit>(high_half(y1, half), high_half(y2, half), k);
    nearest = min(nearest, midpoint_distance(low_words(a, b, std::make_index_sequence<W>()), k));
    return join(__builtin_convertvector(a, HalfFloats), __builtin_convertvector(b, HalfFloats),
                half);
  }
};

// Unit: a VectorOps with mul_add for its Floats and Doubles. V vectors, runs of R draws.
template <class Unit, std::size_t V, std::size_t R>
struct Fill {
  using Words = typename Unit::Words;
  using Floats = typename Unit::Floats;
  using Doubles = typename Unit::Doubles;
  static constexpr std::size_t width = Unit::width, lanes = width * V;
  // Each row of the buffer: every lane's slot, then every lane's fraction as its bits, so that a
  // draw's fraction lies a fixed distance after its slot.
  static constexpr std::size_t row_words = 2 * lanes;

  // The next draws, a multiple of the lanes, all of them but fewer than the lanes; returns how
  // many. g1, g2 and g3 end at the last draw made.
  //
  // Blocks of runs go through two buffers in turn: while the lanes fill one, the shuffle empties
  // the other, the block made before, so that the lanes' vector arithmetic and the shuffle's loads
  // and stores run side by side rather than one after the other. The shuffle still takes the
  // blocks, and the draws within each, in order.
  [[gnu::always_inline]] static std::size_t fill(Integer& g1, Integer& g2, Integer& g3,
                                                 ran1::Table& table, Real* out, std::size_t n) {
    static constexpr Congruential jump1 = after(ran1::generator1, R),
                                  jump2 = after(ran1::generator2, R),
                                  jump3 = after(ran1::generator3, R);
    alignas(64) std::uint32_t buffers[2][buffer_words];
    Block waiting{};
    std::size_t made = 0;
    for (unsigned turn = 0; n - made >= lanes; turn ^= 1) {
      const Block block{buffers[turn], out + made, std::min(R, (n - made) / lanes)};
      if (block.rows == R) {
        runs(block, jump1, jump2, jump3, g1, g2, g3, waiting, table);
      } else {
        runs(block, after(ran1::generator1, block.rows), after(ran1::generator2, block.rows),
             after(ran1::generator3, block.rows), g1, g2, g3, waiting, table);
      }
      waiting = block;
      made += block.rows * lanes;
    }
    if (waiting.rows != 0) shuffle_block(waiting, table);
    return made;
  }

 private:
  // A block of runs of rows draws each, their slots and fractions in buffer, their values bound
  // for out.
  struct Block {
    std::uint32_t* buffer;
    Real* out;
    std::size_t rows;
  };
  static constexpr std::size_t buffer_words = R * row_words;

  // The generator stepped k times at once. Its sum leaves 32 bits, so only Congruential::step
  // applies, exact for every state while modulus^3 < 2^64 (e t < 2^64 with e < m and t < m^2).
  static constexpr Congruential after(const Congruential& g, std::size_t k) {
    static_assert(ran1::modulus1 < (1 << 21) && ran1::modulus2 < (1 << 21) &&
                  ran1::generator3.modulus < (1 << 21));
    const auto m = static_cast<std::uint64_t>(g.modulus);
    std::uint64_t a = 1, c = 0;
    for (std::size_t i = 0; i < k; ++i) {
      a = a * static_cast<std::uint64_t>(g.multiplier) % m;
      c = (c * static_cast<std::uint64_t>(g.multiplier) + static_cast<std::uint64_t>(g.increment)) %
          m;
    }
    return {g.modulus, static_cast<Integer>(a), static_cast<Integer>(c)};
  }

  // Every lane's run of block.rows draws into block's buffer, while the shuffle empties waiting's,
  // which is either empty or full (R rows), a slice of lanes values for each row made here.
  [[gnu::always_inline]] static void runs(const Block& block, const Congruential& jump1,
                                          const Congruential& jump2, const Congruential& jump3,
                                          Integer& g1, Integer& g2, Integer& g3,
                                          const Block& waiting, ran1::Table& table) {
    alignas(64) std::uint32_t start1[lanes], start2[lanes], start3[lanes];
    Integer y1 = g1, y2 = g2, y3 = g3;
    for (std::size_t lane = 0; lane < lanes; ++lane) {
      start1[lane] = static_cast<std::uint32_t>(y1), start2[lane] = static_cast<std::uint32_t>(y2),
      start3[lane] = static_cast<std::uint32_t>(y3);
      y1 = jump1.step(y1), y2 = jump2.step(y2), y3 = jump3.step(y3);
    }
    g1 = y1, g2 = y2, g3 = y3;
    Words x1[V], x2[V], x3[V];
    std::memcpy(x1, start1, sizeof x1);
    std::memcpy(x2, start2, sizeof x2);
    std::memcpy(x3, start3, sizeof x3);
    // The constants through a pointer the compiler cannot see through: where registers run out it
    // then reads them from memory, one folded load each, rather than rebuild them from immediates.
    const auto vector_constants = constants.template as<Words, Floats, Doubles>();
    const auto* constants_at = &vector_constants;
    asm("" : "+r"(constants_at));
    const auto& k = *constants_at;
    std::uint32_t* const buffer = block.buffer;
    const std::size_t rows = block.rows;
    const bool shuffling = waiting.rows != 0;
    Words nearest = ~Words{};
    std::size_t r = 0;
    for (; r < rows; ++r) {
      for (std::size_t v = 0; v < V; ++v) {
        x1[v] = step<Unit>(x1[v], k.step1), x2[v] = step<Unit>(x2[v], k.step2),
        x3[v] = step<Unit>(x3[v], k.step3);
        const Words j = slot<Unit>(x3[v], k);
        const Floats f = Unit::template fractions<Unit>(x1[v], x2[v], nearest, k);
        std::memcpy(&buffer[at(r, v * width)], &j, sizeof j);
        std::memcpy(&buffer[at(r, v * width) + lanes], &f, sizeof f);
      }
      if (shuffling) shuffle_slice(waiting, r, table);
    }
    if (shuffling) {
      for (; r < R; ++r) shuffle_slice(waiting, r, table);
    }
    bool near = false;
    for (std::size_t w = 0; w < width; ++w) near |= nearest[w] == 0;
    if (near) [[unlikely]] {
      // Rare (about once in 10^8 draws): these fractions again, one by one, exactly.
      for (std::size_t lane = 0; lane < lanes; ++lane) {
        auto z1 = static_cast<Integer>(start1[lane]), z2 = static_cast<Integer>(start2[lane]);
        for (std::size_t i = 0; i < rows; ++i) {
          z1 = ran1::generator1.step(z1), z2 = ran1::generator2.step(z2);
          buffer[at(i, lane) + lanes] = std::bit_cast<std::uint32_t>(ran1::fraction(z1, z2));
        }
      }
    }
  }

  // A group of the shuffle's values: the eight floats of a 256-bit vector, which every unit has.
  // Its values leave together, so that a draw costs one scalar store, the table's, rather than
  // two: stores bound the shuffle.
  using Group = typename VectorTypes<8>::Floats;
  static constexpr std::size_t group_size = sizeof(Group) / sizeof(Real);

  // The draws whose slots lie at first and each row below it, group_size of them, into out: each
  // at a fixed distance from the first, so that each load takes its address at once.
  [[gnu::always_inline]] static void shuffle_group(const std::uint32_t* first, ran1::Table& table,
                                                   Real* out) {
    Group group;
    for (std::size_t g = 0; g < group_size; ++g) group[g] = shuffle(table, first, g * row_words);
    std::memcpy(out, &group, sizeof group);
  }

  // The shuffle's slice s of a full block: its draws s lanes .. (s + 1) lanes - 1 in the shuffle's
  // order, each lane's run in turn, which lie within one lane's run.
  static_assert(R % lanes == 0 && lanes % group_size == 0);
  [[gnu::always_inline]] static void shuffle_slice(const Block& block, std::size_t s,
                                                   ran1::Table& table) {
    const std::size_t first = s * lanes;
    const std::uint32_t* const slots = &block.buffer[at(first % R, first / R)];
    for (std::size_t g = 0; g < lanes; g += group_size)
      shuffle_group(slots + g * row_words, table, block.out + first + g);
  }

  // The shuffle of a whole block of any rows.
  static void shuffle_block(const Block& block, ran1::Table& table) {
    Real* out = block.out;
    for (std::size_t lane = 0; lane < lanes; ++lane) {
      std::size_t r = 0;
      for (; r + group_size <= block.rows; r += group_size, out += group_size)
        shuffle_group(&block.buffer[at(r, lane)], table, out);
      for (; r < block.rows; ++r) *out++ = shuffle(table, block.buffer, at(r, lane));
    }
  }

  // The draw whose slot lies at buffer[i]: the table's entry at that slot, replaced by the draw's
  // fraction.
  [[gnu::always_inline]] static Real shuffle(ran1::Table& table, const std::uint32_t* buffer,
                                             std::size_t i) {
    Real& entry = table[buffer[i]];
    const Real value = entry;
    entry = std::bit_cast<Real>(buffer[i + lanes]);
    return value;
  }

  // Where row r of a lane keeps its slot; its fraction is lanes words later.
  static constexpr std::size_t at(std::size_t r, std::size_t lane) { return r * row_words + lane; }
};

}  // namespace qorv::detail::ran1_words
