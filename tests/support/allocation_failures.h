// Runs of a program under the preloaded allocator that fails on request (failing_malloc.cpp).
#pragma once

#include <string>
#include <vector>

namespace qorv::support {

// The environment that preloads the failing allocator, to stand before a command.
std::string failing_allocator();

// The allocator's settings, each to stand before failing_allocator(): none failing, every
// allocation failing (the C++ runtime's emergency exception reserve included), every one but the
// first, and each single allocation that one run of command makes, in turn.
std::vector<std::string> allocation_failures(const std::string& command);

}  // namespace qorv::support
