// The raising of the conditions, which notes each as being raised until its exception exists
// (condition_being_raised).
#pragma once

#include <string_view>

#include <qorv/detail/export.h>

namespace qorv::detail {

[[noreturn]] QORV_API void raise_fixed_overflow(std::string_view what);
[[noreturn]] QORV_API void raise_subscript_range(std::string_view what);
// SubscriptRange for a shuffle index outside generator's table of Congruential::slots slots.
[[noreturn]] QORV_API void raise_shuffle_index(std::string_view generator);

}  // namespace qorv::detail
