// The conditions and their raising. A raise notes the condition before it throws, and the
// exception's construction, which the C++ runtime reaches only once it has the object's memory,
// clears the note: a terminate handler that finds it set knows which condition could not be raised.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string_view>
#include <system_error>

#include <qorv/detail/condition_text.h>
#include <qorv/detail/congruential.h>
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

void raise_shuffle_index(std::string_view generator) {
  // Composed in place: raising allocates nothing but the exception.
  char text[ConditionText::capacity + 1];
  char* const end = text + sizeof text;
  char* at = text;
  const auto put = [&](std::string_view part) {
    const std::size_t n = std::min(part.size(), static_cast<std::size_t>(end - at));
    at = std::copy_n(part.data(), n, at);
  };
  put("subscript range: ");
  put(generator);
  put(" shuffle index outside 1..");
  if (const auto [last, error] = std::to_chars(at, end, Congruential::slots); error == std::errc{})
    at = last;
  raise_subscript_range(std::string_view(text, static_cast<std::size_t>(at - text)));
}

}  // namespace detail
}  // namespace qorv
