// Integer arithmetic that raises FixedOverflow instead of leaving the 32-bit range. It is constexpr
// so that an engine can be seeded at compile time.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string_view>

#include <qorv/detail/raise.h>
#include <qorv/types.h>

namespace qorv::detail::checked {

// "fixed overflow: a op b leaves the 32-bit range", formatted in place.
[[noreturn]] inline void overflow(const char* op, Integer a, Integer b) {
  char text[80];
  char* const end = text + sizeof text;
  char* p = text;
  const auto put = [&](std::string_view part) { p = std::copy(part.begin(), part.end(), p); };
  put("fixed overflow: ");
  p = std::to_chars(p, end, a).ptr;
  put(" ");
  put(op);
  put(" ");
  p = std::to_chars(p, end, b).ptr;
  put(" leaves the 32-bit range");
  raise_fixed_overflow({text, static_cast<std::size_t>(p - text)});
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
    raise_fixed_overflow("fixed overflow: abs(-2147483648) leaves the 32-bit range");
  return a < 0 ? -a : a;
}

}  // namespace qorv::detail::checked
