// A saved state line read from memory rather than a stream, for the C interface: the line without
// its newline, under the same grammar and checks as >>. Private to qorv: not installed.
#pragma once

#include <string_view>

#include <qorv/engines.h>

namespace qorv::detail {

// Whether line is a state of the engine; if so, the engine is set to it, else left as it was.
bool read_state_line(std::string_view line, Ran1& engine);
bool read_state_line(std::string_view line, Ran2& engine);
bool read_state_line(std::string_view line, Ran3& engine);

}  // namespace qorv::detail
