// Ran1's jump (detail/ran1_jump.h): the three generators stepped n times, then the table rebuilt
// by walking them back from draw n.
#include <array>
#include <cstddef>
#include <cstdint>

#include <qorv/detail/congruential.h>
#include <qorv/detail/ran1.h>
#include <qorv/detail/ran1_jump.h>
#include <qorv/types.h>

namespace qorv::detail::ran1 {

namespace {

// x -> a x + c modulo m, as unsigned coefficients below m: every product stays below 2^36.
struct Affine {
  std::uint64_t a, c;
};

constexpr Affine affine(const Congruential& g) {
  return {static_cast<std::uint64_t>(g.multiplier), static_cast<std::uint64_t>(g.increment)};
}

// second after first.
constexpr Affine then(Affine first, Affine second, std::uint64_t m) {
  return {second.a * first.a % m, (second.a * first.c + second.c) % m};
}

// The step applied n times, in O(log n) compositions.
constexpr Affine power(Affine step, unsigned long long n, std::uint64_t m) {
  Affine result{1, 0};
  for (; n != 0; n >>= 1) {
    if (n & 1) result = then(result, step, m);
    step = then(step, step, m);
  }
  return result;
}

constexpr Integer apply(Affine f, Integer x, std::uint64_t m) {
  return static_cast<Integer>((f.a * static_cast<std::uint64_t>(x) + f.c) % m);
}

// The inverse of a modulo m, for a coprime to m.
constexpr std::uint64_t inverse(std::uint64_t a, std::uint64_t m) {
  std::int64_t r0 = static_cast<std::int64_t>(m), r1 = static_cast<std::int64_t>(a), t0 = 0, t1 = 1;
  while (r1 != 0) {
    const std::int64_t q = r0 / r1, r2 = r0 - q * r1, t2 = t0 - q * t1;
    r0 = r1, r1 = r2, t0 = t1, t1 = t2;
  }
  return r0 == 1 ? static_cast<std::uint64_t>(t0 < 0 ? t0 + static_cast<std::int64_t>(m) : t0) : 0;
}

// The step back, x -> a^-1 (x - c) modulo m, as a generator of its own.
constexpr Congruential backward(const Congruential& g) {
  const auto m = static_cast<std::uint64_t>(g.modulus);
  const std::uint64_t a = inverse(static_cast<std::uint64_t>(g.multiplier), m);
  const std::uint64_t c = (m - a * static_cast<std::uint64_t>(g.increment) % m) % m;
  return {g.modulus, static_cast<Integer>(a), static_cast<Integer>(c)};
}

constexpr Congruential back1 = backward(generator1);
constexpr Congruential back2 = backward(generator2);
constexpr Congruential back3 = backward(generator3);
static_assert(back1.step_is_exact() && back2.step_is_exact() && back3.step_is_exact());

// A step back undoes a step forward: 1 and 0 for the composition's coefficients.
constexpr bool undoes(const Congruential& back, const Congruential& g) {
  const auto m = static_cast<std::uint64_t>(g.modulus);
  const Affine both = then(affine(g), affine(back), m);
  return back.multiplier != 0 && both.a == 1 && both.c == 0;
}
static_assert(undoes(back1, generator1) && undoes(back2, generator2) && undoes(back3, generator3));

Integer ahead(const Congruential& g, Integer x, unsigned long long n) {
  const auto m = static_cast<std::uint64_t>(g.modulus);
  return apply(power(affine(g), n, m), x, m);
}

}  // namespace

void jump(Integer& g1, Integer& g2, Integer& g3, Table& table, unsigned long long n) {
  g1 = ahead(generator1, g1, n), g2 = ahead(generator2, g2, n), g3 = ahead(generator3, g3, n);
  Integer x1 = g1, x2 = g2, x3 = g3;  // after draw t, from t = n back
  std::array<bool, Congruential::slots> found{};
  std::size_t missing = found.size();
  for (unsigned long long t = n; t != 0 && missing != 0; --t) {
    const auto j = static_cast<std::size_t>(generator3.slot(x3));
    if (!found[j]) {
      found[j] = true;
      --missing;
      table[j] = fraction(x1, x2);
    }
    x1 = back1.step(x1), x2 = back2.step(x2), x3 = back3.step(x3);
  }
}

}  // namespace qorv::detail::ran1
