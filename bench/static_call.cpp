/*
 * Counts calls in one static variable, returning 1 first.
 */
#include "static_call.h"

namespace bench {
namespace {

// Not atomic, so callers must not overlap across threads.
std::uint64_t counter = 0;

}  // namespace

std::uint64_t bump_static_counter() { return ++counter; }

}  // namespace bench
