// RAN3's recurrence modulo 2 as the ring GF(2)[z] / (z^55 + z^31 + 1), where one draw is
// multiplication by z. An element is 55 bits, bit i the coefficient of z^i: small enough that
// powers to exponents near 2^64 and thousands of products take microseconds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <qorv/detail/ran3.h>

#include "ran3_window.h"

namespace streams::gf2 {

using Element = std::uint64_t;

inline constexpr int degree = qorv::detail::ran3::table_size;
inline constexpr int lag = qorv::detail::ran3::lag;
inline constexpr Element one = 1, z = 2;
// x[k + 55] = x[k] - x[k + 31] makes z^55 = 1 - z^31, which modulo 2 is z^31 + 1.
inline constexpr Element z_to_degree = Element{1} << lag | 1;

constexpr Element times_z(Element a) {
  a <<= 1;
  return a >> degree & 1 ? (a ^ Element{1} << degree) ^ z_to_degree : a;
}

constexpr Element multiply(Element a, Element b) {
  Element product = 0;
  for (int i = 0; i < degree; ++i, a = times_z(a))
    if (b >> i & 1) product ^= a;
  return product;
}

constexpr Element power(Element a, std::uint64_t n) {
  Element result = one;
  for (; n != 0; n >>= 1, a = multiply(a, a))
    if (n & 1) result = multiply(result, a);
  return result;
}

// The sequences modulo 2 that the recurrence makes form a copy of the ring: the element c stands
// for c(S) e, where S is one draw and e the sequence whose window is 0 ... 0 1. A window's element
// follows by back-substitution, since window j of c(S) e is c_(54 - j) plus terms in c_i with
// i > 54 - j.
class Windows {
 public:
  Windows() {
    // x[k] = x[k - 55] - x[k - 24] modulo 2.
    impulse_[degree - 1] = 1;
    for (std::size_t k = degree; k < impulse_.size(); ++k)
      impulse_[k] = impulse_[k - degree] ^ impulse_[k - (degree - lag)];
  }

  Element element(const Window& w) const {
    Element c = 0;
    for (int j = 0; j < degree; ++j) {
      Element bit = static_cast<Element>(w[static_cast<std::size_t>(j)] & 1);
      for (int i = degree - j; i < degree; ++i) bit ^= (c >> i & 1) & impulse_[index(i + j)];
      c |= bit << (degree - 1 - j);
    }
    return c;
  }

  Window window(Element c) const {
    Window w{};
    for (int j = 0; j < degree; ++j) {
      Element bit = 0;
      for (int i = 0; i < degree; ++i) bit ^= (c >> i & 1) & impulse_[index(i + j)];
      w[static_cast<std::size_t>(j)] = static_cast<qorv::Integer>(bit);
    }
    return w;
  }

 private:
  static std::size_t index(int k) { return static_cast<std::size_t>(k); }

  std::array<Element, 2 * degree - 1> impulse_{};
};

}  // namespace streams::gf2
