// qorv's basic types, shared by the procedures (<qorv/library.h>) and the engines
// (<qorv/engines.h>): the integer and real kinds, a generator entry, the two conditions a routine
// raises, and MOD.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include <qorv/detail/condition_text.h>

namespace qorv {

using Integer = std::int32_t;  // every seed, bound, index and counter
using Real = float;            // IEEE binary32

// A generator entry: takes the seed variable by reference and returns the next deviate.
using GeneratorEntry = Real (*)(Integer& seed);

// The conditions hold their message in place (cut to 127 characters): raising one allocates
// nothing but the exception object, which the C++ runtime takes from its emergency reserve when
// the heap has no room.

// Raised when checked 32-bit integer arithmetic leaves the range of Integer.
class FixedOverflow : public std::overflow_error {
 public:
  explicit FixedOverflow(std::string_view what);
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  detail::ConditionText text_;
};

// Raised when a shuffle-table index falls outside the table.
class SubscriptRange : public std::out_of_range {
 public:
  explicit SubscriptRange(std::string_view what);
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  detail::ConditionText text_;
};

enum class Condition { fixed_overflow, subscript_range };

struct PendingCondition {
  Condition kind;
  const char* what;
};

// The condition this thread has begun to raise and whose exception does not exist yet, or
// nullptr. When the C++ runtime cannot allocate the exception even from its emergency reserve, it
// calls std::terminate from inside the raise: a terminate handler reads here what was raised.
const PendingCondition* condition_being_raised() noexcept;

// The remainder of x by m in 0 .. m-1, for m > 0.
constexpr Integer MOD(Integer x, Integer m) {
  const Integer r = x % m;
  return r < 0 ? r + m : r;
}

}  // namespace qorv
