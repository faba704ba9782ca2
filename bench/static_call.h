// The floor under a procedure's call: an out-of-line function whose only work is a counter in
// static memory, stored and loaded back by the next call, as a procedure's state is.
#pragma once

#include <cstdint>

namespace bench {

std::uint64_t bump_static_counter();  // static_call.cpp, out of the caller's sight

}  // namespace bench
