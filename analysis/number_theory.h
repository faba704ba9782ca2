// The integer arithmetic the stream analyses share: remainders, prime factors, and the Chinese
// remainder theorem for moduli that need not be coprime (the congruential moduli share factors).
#pragma once

#include <cstdint>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace streams {

// x mod m in 0 .. m-1, for m > 0 and any sign of x.
constexpr std::int64_t remainder(std::int64_t x, std::int64_t m) {
  const std::int64_t r = x % m;
  return r < 0 ? r + m : r;
}

struct PrimePower {
  std::uint64_t prime;
  int exponent;
};

// By trial division: quick for every number here, whose second-largest prime factor is small.
inline std::vector<PrimePower> factorise(std::uint64_t n) {
  std::vector<PrimePower> factors;
  for (std::uint64_t q = 2; q * q <= n; ++q) {
    if (n % q != 0) continue;
    PrimePower power{q, 0};
    for (; n % q == 0; n /= q) ++power.exponent;
    factors.push_back(power);
  }
  if (n > 1) factors.push_back({n, 1});
  return factors;
}

// A residue class: t = value (mod modulus), value in 0 .. modulus-1.
struct Residue {
  std::int64_t value, modulus;
};

// The class of the t in both a and b, modulo lcm(a.modulus, b.modulus), if a and b agree modulo
// gcd(a.modulus, b.modulus); the lcm must stay below 2^62.
inline std::optional<Residue> combine(Residue a, Residue b) {
  const std::int64_t g = std::gcd(a.modulus, b.modulus);
  if (remainder(b.value - a.value, g) != 0) return std::nullopt;
  // a.value + a.modulus * k = b.value (mod b.modulus), solved for k modulo b.modulus / g.
  const std::int64_t m = b.modulus / g;
  std::int64_t r0 = remainder(a.modulus / g, m), r1 = m, s0 = 1, s1 = 0;
  while (r1 != 0) {  // extended Euclid: s0 * (a.modulus / g) = r0 (mod m)
    const std::int64_t q = r0 / r1;
    r0 = std::exchange(r1, r0 - q * r1);
    s0 = std::exchange(s1, s0 - q * s1);
  }
  __extension__ using Wide = __int128;
  const auto k = static_cast<std::int64_t>(
      static_cast<Wide>(remainder((b.value - a.value) / g, m)) * remainder(s0, m) % m);
  const std::int64_t l = a.modulus * m;
  return Residue{remainder(a.value + a.modulus * k, l), l};
}

}  // namespace streams
