// The raising of the conditions, which notes each as being raised until its exception exists
// (condition_being_raised).
#pragma once

#include <string_view>

namespace qorv::detail {

[[noreturn]] void raise_fixed_overflow(std::string_view what);
[[noreturn]] void raise_subscript_range(std::string_view what);
// SubscriptRange for a shuffle index outside generator's table of Congruential::slots slots.
[[noreturn]] void raise_shuffle_index(std::string_view generator);

}  // namespace qorv::detail
