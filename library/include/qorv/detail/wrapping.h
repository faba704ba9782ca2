// Two's-complement 32-bit arithmetic that wraps instead of overflowing, done in unsigned types so
// that it is defined behaviour in C++.
#pragma once

#include <cstdint>

#include <qorv/types.h>

namespace qorv::detail::wrapping {

constexpr Integer sub(Integer a, Integer b) {
  return static_cast<Integer>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr Integer mul_add(Integer a, Integer x, Integer c) {
  return static_cast<Integer>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(x) +
                              static_cast<std::uint32_t>(c));
}

}  // namespace qorv::detail::wrapping
