// Numbers as a state line spells them, and the one float a spelling stands for. Private to qorv:
// not installed.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include <qorv/types.h>

namespace qorv::detail {

// A number as a line spells it: an integer's digits, a float's shortest digits that read back as
// the same float.
class Spelling {
 public:
  template <class Number>
  explicit Spelling(Number value)
      : length_(static_cast<std::size_t>(
            std::to_chars(digits_, digits_ + sizeof digits_, value).ptr - digits_)) {}
  std::string_view view() const { return {digits_, length_}; }

 private:
  char digits_[32];
  std::size_t length_;
};

template <class Number>
Spelling spelling(Number value) {
  return Spelling(value);
}

// The float whose shortest spelling is token, if there is one. The digits give a value within a
// small fraction of an ulp of it; the spellings of the nearest float and its two neighbours then
// decide exactly, with no floating-point parser (not every standard library has one) and no locale.
inline bool parse_real(std::string_view token, Real& value) {
  std::size_t at = 0;
  const auto digit = [&] { return at < token.size() && token[at] >= '0' && token[at] <= '9'; };
  const bool negative = at < token.size() && token[at] == '-';
  if (negative) ++at;
  std::uint64_t mantissa = 0;
  long exponent = 0;
  int digits = 0;
  // Digits past the nineteenth, which a 64-bit mantissa cannot hold, only scale it.
  const auto take = [&](bool after_point) {
    for (; digit(); ++at, ++digits) {
      if (mantissa < 1'000'000'000'000'000'000u) {
        mantissa = mantissa * 10 + static_cast<unsigned>(token[at] - '0');
        exponent -= after_point;
      } else {
        exponent += !after_point;
      }
    }
  };
  take(false);
  if (at < token.size() && token[at] == '.') {
    ++at;
    take(true);
  }
  if (digits == 0) return false;
  if (at < token.size() && token[at] == 'e') {
    ++at;
    const bool below = at < token.size() && token[at] == '-';
    if (at < token.size() && (token[at] == '-' || token[at] == '+')) ++at;
    long written = 0;
    if (!digit()) return false;
    for (; digit(); ++at) written = std::min(written * 10 + (token[at] - '0'), 100'000L);
    exponent += below ? -written : written;
  }
  if (at != token.size()) return false;
  exponent = std::clamp(exponent, -1000L, 1000L);
  const double rough =
      static_cast<double>(mantissa) * std::pow(10.0, static_cast<double>(exponent));
  const Real nearest = static_cast<Real>(negative ? -rough : rough);
  constexpr Real infinity = std::numeric_limits<Real>::infinity();
  for (const Real candidate :
       {nearest, std::nextafter(nearest, -infinity), std::nextafter(nearest, infinity)}) {
    if (spelling(candidate).view() == token) {
      value = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace qorv::detail
