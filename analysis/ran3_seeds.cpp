// RAN3's seeds: the seeded window is affine in the seed's remainder u = (1618033 - |seed|) mod
// 10^9, so the 10^9 remainders give 10^9 different states, and the difference of two seeds' streams
// is itself a stream. Modulo 2 the two parities of u give two states of GF(2^55)'s one cycle: the
// lag from one to the other, a discrete logarithm (Pohlig-Hellman over the primes of 2^55 - 1,
// baby-step giant-step in each), bounds how close two seeds' streams can come to sharing a state.
// Milliseconds; exit status 0 when every check holds.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <unordered_map>
#include <utility>
#include <vector>

#include <qorv/detail/ran3.h>
#include <qorv/engines.h>

#include "gf2_ring.h"
#include "number_theory.h"
#include "ran3_window.h"
#include "seeds.h"

namespace {

namespace ran3 = qorv::detail::ran3;
using streams::Window, streams::gf2::Element;
constexpr std::int64_t m = ran3::modulus;

Window seeded(std::int64_t u) { return streams::window(qorv::Ran3(streams::ran3_seed_of(u))); }

// k in 0 .. q-1 with g^k = target, where g has order q.
std::int64_t logarithm(Element g, Element target, std::int64_t q) {
  using streams::gf2::multiply, streams::gf2::power;
  std::int64_t steps = 1;
  while (steps * steps < q) ++steps;
  std::unordered_map<Element, std::int64_t> baby;
  Element x = streams::gf2::one;
  for (std::int64_t j = 0; j < steps; ++j, x = multiply(x, g)) baby.emplace(x, j);
  const Element giant = power(g, static_cast<std::uint64_t>(q - steps));  // g^-steps
  Element y = target;
  for (std::int64_t i = 0; i < steps; ++i, y = multiply(y, giant)) {
    const auto found = baby.find(y);
    if (found != baby.end()) return (i * steps + found->second) % q;
  }
  return -1;
}

}  // namespace

int main() {
  bool all = true;

  // The seeded window as A u + B.
  const Window b = seeded(0), b_plus_a = seeded(1);
  Window a{};
  std::int64_t common = m;
  for (std::size_t i = 0; i < a.size(); ++i) {
    a[i] = static_cast<qorv::Integer>(streams::remainder(b_plus_a[i] - b[i], m));
    common = std::gcd(common, std::int64_t{a[i]});
  }
  const auto times_a = [&](std::int64_t d) {
    Window w{};
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = static_cast<qorv::Integer>(a[i] * d % m);
    return w;
  };
  const auto affine = [&](std::int64_t u) {
    Window w = times_a(u);
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = static_cast<qorv::Integer>((w[i] + b[i]) % m);
    return w;
  };
  int affine_holds = 0, tried = 0;
  for (const std::int64_t u : {2, 3, 512, 513, 1953125, 123456789, 500000000, 999999999}) {
    ++tried;
    affine_holds += seeded(u) == affine(u);
  }
  all = all && affine_holds == tried && common == 1;
  std::printf(
      "seeded window = A u + B (mod 10^9) for %d of %d remainders u tried; gcd of A's entries and "
      "10^9: %lld, so the 10^9 remainders give %s\n",
      affine_holds, tried, static_cast<long long>(common),
      common == 1 ? "10^9 different states" : "FEWER STATES");

  // Seed u's stream minus seed u''s, draw for draw, is the stream from the window A (u - u'). That
  // window is all even or all multiples of 5 for many pairs, which no seed reaches and >> refuses,
  // so the streams are compared through the jump, which takes any table: at each draw of the first
  // few hundred, and at counts far beyond any run of draws.
  std::vector<unsigned long long> counts;
  for (unsigned long long n = 0; n < 300; ++n) counts.push_back(n);
  for (const auto far : {1000000ull, 1000000000ull, 1000000000000ull, 1000000000000000ull,
                         1000000000000000000ull, ~0ull})
    counts.push_back(far);
  for (const auto& [first, second] : {std::pair{1, 3}, {1, 513}, {-7, 123456789}}) {
    const std::int64_t u = streams::ran3_remainder(first), v = streams::ran3_remainder(second);
    const Window one = streams::window(qorv::Ran3(first)),
                 other = streams::window(qorv::Ran3(second)),
                 difference = times_a(streams::remainder(u - v, m));
    std::size_t agree = 0;
    for (const auto n : counts) {
      const Window x = streams::jumped(one, n), y = streams::jumped(other, n),
                   d = streams::jumped(difference, n);
      bool same = true;
      for (std::size_t i = 0; i < d.size(); ++i)
        same = same && streams::remainder(x[i] - y[i], m) == d[i];
      agree += same;
    }
    all = all && agree == counts.size();
    std::printf(
        "seeds %d and %d: their difference is the stream from A (u - u') after %zu of %zu counts "
        "of draws (0 .. 299, 10^6, 10^9, 10^12, 10^15, 10^18, 2^64 - 1; 55 values each)\n",
        first, second, agree, counts.size());
  }

  // Modulo 2: u even gives the window B, u odd A + B. The lag L with z^L (B) = (A + B).
  const std::uint64_t n = (std::uint64_t{1} << streams::gf2::degree) - 1;
  const streams::gf2::Windows windows;
  const Element even = windows.element(streams::modulo(b, 2)),
                odd = windows.element(streams::modulo(b_plus_a, 2));
  all = all && windows.window(even) == streams::modulo(b, 2) &&
        windows.window(odd) == streams::modulo(b_plus_a, 2);
  using streams::gf2::multiply, streams::gf2::power, streams::gf2::z;
  const Element ratio = multiply(odd, power(even, n - 1));  // odd / even: the field has order n
  streams::Residue lag{0, 1};
  for (const auto& [q, exponent] : streams::factorise(n)) {
    const auto k = logarithm(power(z, n / q), power(ratio, n / q), static_cast<std::int64_t>(q));
    if (k < 0) {
      std::printf("no logarithm modulo %llu\n", static_cast<unsigned long long>(q));
      return 1;
    }
    lag = streams::combine(lag, {k, static_cast<std::int64_t>(q)}).value();
  }
  const auto l = static_cast<std::uint64_t>(lag.value);
  const bool by_ring = multiply(power(z, l), even) == odd;
  const bool by_jump = streams::modulo(streams::jumped(b, l), 2) == streams::modulo(b_plus_a, 2);
  all = all && by_ring && by_jump;
  std::printf(
      "modulo 2, the even-u state reaches the odd-u state after L = %llu draws (mod 2^55 - 1 = "
      "%llu; 2^55 - 1 - L = %llu): checked in the ring %s, by the library's jump %s\n",
      static_cast<unsigned long long>(l), static_cast<unsigned long long>(n),
      static_cast<unsigned long long>(n - l), by_ring ? "yes" : "NO", by_jump ? "yes" : "NO");
  std::printf(
      "so two seeds' streams never share a state within %llu draws of each other (remainders of "
      "different parity), %llu (the same parity)\n",
      static_cast<unsigned long long>(std::min(l, n - l)), static_cast<unsigned long long>(n));
  std::printf("%s\n", all ? "every check holds" : "A CHECK FAILED");
  return all ? 0 : 1;
}
