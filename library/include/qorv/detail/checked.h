// Integer arithmetic that raises FixedOverflow instead of leaving the 32-bit range. It is constexpr
// so that an engine can be seeded at compile time.
#pragma once

#include <string>

#include <qorv/types.h>

namespace qorv::detail::checked {

[[noreturn]] inline void overflow(const char* op, Integer a, Integer b) {
  throw FixedOverflow("fixed overflow: " + std::to_string(a) + ' ' + op + ' ' + std::to_string(b) +
                      " leaves the 32-bit range");
}

constexpr Integer add(Integer a, Integer b) {
  Integer r;
  if (__builtin_add_overflow(a, b, &r)) overflow("+", a, b);
  return r;
}

constexpr Integer sub(Integer a, Integer b) {
  Integer r;
  if (__builtin_sub_overflow(a, b, &r)) overflow("-", a, b);
  return r;
}

constexpr Integer mul(Integer a, Integer b) {
  Integer r;
  if (__builtin_mul_overflow(a, b, &r)) overflow("*", a, b);
  return r;
}

constexpr Integer abs(Integer a) {
  if (a == INT32_MIN)
    throw FixedOverflow("fixed overflow: abs(-2147483648) leaves the 32-bit range");
  return a < 0 ? -a : a;
}

}  // namespace qorv::detail::checked
