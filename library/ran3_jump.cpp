// RAN3's jump (detail/ran3_jump.h): z^n modulo the generator's characteristic polynomial and
// modulo 10^9, then the new table as that combination of the current values.
#include <qorv/detail/ran3_jump.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "ran3_sequence.h"

namespace qorv::detail::ran3 {

namespace {

constexpr std::uint64_t m = modulus;
constexpr std::size_t order = table_size, tap = lag;       // z^55 = 1 - z^31
using Polynomial = std::array<std::uint32_t, order>;       // coefficients in 0 .. m-1, z^0 first
using Product = std::array<std::uint64_t, 2 * order - 1>;  // before reduction

constexpr std::uint64_t add(std::uint64_t a, std::uint64_t b) {  // a < m, b <= m
  const std::uint64_t sum = a + b;
  return sum >= m ? sum - m : sum;
}

// A value congruent to w modulo m, below 1.27 * 10^18: the high half weighs 2^32 mod m.
constexpr std::uint64_t partly_reduced(std::uint64_t w) {
  constexpr std::uint64_t high_weight = (std::uint64_t{1} << 32) % m;
  return (w >> 32) * high_weight + (w & 0xffffffffu);
}

// The bounds that make the sums below exact: 8 doubled products of values below m, added to a
// partly reduced sum, stay below 2^64.
constexpr std::size_t rows_per_reduction = 8;
static_assert(2 * (m - 1) < (std::uint64_t{1} << 32));
static_assert(partly_reduced(UINT64_MAX) <=
              UINT64_MAX - rows_per_reduction * (2 * (m - 1) * (m - 1)));

// Reduces a product of degree up to 108, from the top down: z^k = z^(k - 55) - z^(k - 24).
Polynomial fold(Product& wide) {
  for (std::size_t k = 2 * order - 2; k >= order; --k) {
    const std::uint64_t c = wide[k];
    wide[k - order] = add(wide[k - order], c);
    wide[k - order + tap] = add(wide[k - order + tap], m - c);
  }
  Polynomial reduced;
  for (std::size_t i = 0; i < reduced.size(); ++i) reduced[i] = static_cast<std::uint32_t>(wide[i]);
  return reduced;
}

// p * p: each cross product formed once, doubled; the sums a block of rows touched are partly
// reduced after it, and all of them exactly at the end.
Polynomial square(const Polynomial& p) {
  Product wide{};
  for (std::size_t block = 0; block < order; block += rows_per_reduction) {
    const std::size_t end = std::min(block + rows_per_reduction, order);
    for (std::size_t i = block; i < end; ++i) {
      const std::uint32_t twice = 2 * p[i];
      wide[2 * i] += std::uint64_t{p[i]} * p[i];
      for (std::size_t j = i + 1; j < order; ++j) wide[i + j] += std::uint64_t{twice} * p[j];
    }
    // The rows of this block reached wide[2 * block] .. wide[end - 1 + order - 1].
    for (std::size_t k = 2 * block; k < end - 1 + order; ++k) wide[k] = partly_reduced(wide[k]);
  }
  for (auto& w : wide) w %= m;
  return fold(wide);
}

// p * z.
void times_z(Polynomial& p) {
  const std::uint32_t top = p[order - 1];
  for (std::size_t i = order - 1; i > 0; --i) p[i] = p[i - 1];
  p[0] = top;
  p[tap] = static_cast<std::uint32_t>(add(p[tap], m - top));
}

// z^n, by squaring from the top bit down.
Polynomial power(unsigned long long n) {
  Polynomial r{};
  r[0] = 1;
  bool started = false;  // squaring 1 changes nothing
  for (int bit = 63; bit >= 0; --bit) {
    if (started) r = square(r);
    if ((n >> bit) & 1) {
      times_z(r);
      started = true;
    }
  }
  return r;
}

}  // namespace

Window oldest_first(std::span<const Integer, table_size> slots, Integer drawn_last) {
  Window window;
  for (std::size_t i = 0; i < order; ++i)
    window[i] = slots[(static_cast<std::size_t>(drawn_last) + i) % order];
  return window;
}

void jump(Table& table, Integer& drawn_last, unsigned long long n) {
  // The sequence, oldest first. The 54 values after the window come from the recurrence, so that
  // each new value is one dot product.
  const Window window = oldest_first(std::span(table).subspan<1>(), drawn_last);
  std::array<std::uint64_t, 2 * order - 1> x{};
  std::copy(window.begin(), window.end(), x.begin());
  for (std::size_t i = order; i < x.size(); ++i) x[i] = add(x[i - order], m - x[i - order + tap]);

  const Polynomial c = power(n);
  // n draws move the slot drawn last on by n, cyclically in 1 .. 55.
  const auto drawn = static_cast<std::size_t>(drawn_last);
  const std::size_t last = 1 + (drawn - 1 + n % order) % order;
  for (std::size_t j = 0; j < order; ++j) {
    std::uint64_t sum = 0;  // partly reduced after every 8 products of values below m
    for (std::size_t block = 0; block < order; block += rows_per_reduction) {
      const std::size_t end = std::min(block + rows_per_reduction, order);
      for (std::size_t i = block; i < end; ++i) sum += std::uint64_t{c[i]} * x[i + j];
      sum = partly_reduced(sum);
    }
    // x[n + j] goes where the draws put it: j slots on from the one after the slot drawn last.
    table[1 + (last + j) % order] = static_cast<Integer>(sum % m);
  }
  drawn_last = static_cast<Integer>(last);
}

Window jumped(const Window& window, unsigned long long n) {
  // With slot 55 drawn last, slot 1 holds the oldest value.
  Table table{};
  std::copy(window.begin(), window.end(), table.begin() + 1);
  Integer drawn_last = table_size;
  jump(table, drawn_last, n);
  return oldest_first(std::span(table).subspan<1>(), drawn_last);
}

}  // namespace qorv::detail::ran3
