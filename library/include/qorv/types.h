/// \file
/// \brief qorv's basic types, shared by the procedures (`<qorv/library.h>`) and the engines
/// (`<qorv/engines.h>`): the integer and real kinds, a generator entry, the two conditions a
/// routine raises and the one being raised, and MOD.
#pragma once

#include <qorv/detail/cxx20.h>  // first: it stops an older standard at once

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include <qorv/detail/condition_text.h>
#include <qorv/detail/export.h>

/// Everything of the library, but the detail namespace, which is no promise to users.
namespace qorv {

/// Every seed, bound, index and counter: a 32-bit two's-complement integer.
using Integer = std::int32_t;
/// Every deviate, datum and moment: IEEE binary32.
using Real = float;

/// A generator entry: takes the seed variable by reference and returns the next deviate. RAN1,
/// RAN2 and RAN3 are generator entries.
using GeneratorEntry = Real (*)(Integer& seed);

// The conditions hold their message in place (cut to 127 characters): raising one allocates
// nothing but the exception object, which the C++ runtime takes from its emergency reserve when
// the heap has no room.

/// The condition FIXEDOVERFLOW: raised when checked 32-bit integer arithmetic leaves the range of
/// Integer.
class QORV_API FixedOverflow : public std::overflow_error {
 public:
  /// The condition with its message, cut to 127 characters.
  explicit FixedOverflow(std::string_view what);
  /// The message.
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  detail::ConditionText text_;
};

/// The condition SUBSCRIPTRANGE: raised when a shuffle-table index falls outside the table. No
/// seed or saved state that the engines accept can cause it.
class QORV_API SubscriptRange : public std::out_of_range {
 public:
  /// The condition with its message, cut to 127 characters.
  explicit SubscriptRange(std::string_view what);
  /// The message.
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  detail::ConditionText text_;
};

/// The two conditions, as condition_being_raised() names them.
enum class Condition {
  fixed_overflow,  ///< FixedOverflow
  subscript_range  ///< SubscriptRange
};

/// A condition begun to be raised: which, and its message.
struct PendingCondition {
  Condition kind;    ///< which condition
  const char* what;  ///< its message, as what() would give it
};

/// The condition this thread has begun to raise and whose exception does not exist yet, or
/// nullptr. When the C++ runtime cannot allocate the exception even from its emergency reserve, it
/// calls std::terminate from inside the raise: a terminate handler reads here what was raised.
QORV_API const PendingCondition* condition_being_raised() noexcept;

/// The remainder of x by m in 0 .. m - 1, for m > 0, whatever the sign of x: MOD(-1, 10) is 9.
constexpr Integer MOD(Integer x, Integer m) {
  const Integer r = x % m;
  return r < 0 ? r + m : r;
}

}  // namespace qorv
