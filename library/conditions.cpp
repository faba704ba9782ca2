// The conditions and their raising. A raise notes the condition before it throws, and the
// exception's construction, which the C++ runtime reaches only once it has the object's memory,
// clears the note: a terminate handler that finds it set knows which condition could not be raised.
#include <string_view>

#include <qorv/detail/raise.h>
#include <qorv/types.h>

namespace qorv {
namespace {

thread_local constinit PendingCondition pending{};
thread_local constinit bool is_pending = false;

template <class Exception>
[[noreturn]] void raise(Condition kind, std::string_view what) {
  const detail::ConditionText text(what);
  pending = {kind, text.c_str()};
  is_pending = true;
  throw Exception(text.c_str());
}

}  // namespace

FixedOverflow::FixedOverflow(std::string_view what) : std::overflow_error(""), text_(what) {
  is_pending = false;
}

SubscriptRange::SubscriptRange(std::string_view what) : std::out_of_range(""), text_(what) {
  is_pending = false;
}

const PendingCondition* condition_being_raised() noexcept {
  return is_pending ? &pending : nullptr;
}

namespace detail {

void raise_fixed_overflow(std::string_view what) {
  raise<FixedOverflow>(Condition::fixed_overflow, what);
}

void raise_subscript_range(std::string_view what) {
  raise<SubscriptRange>(Condition::subscript_range, what);
}

}  // namespace detail
}  // namespace qorv
