// A saved state line read from memory rather than a stream, for the C interface: the line without
// its newline, under the same grammar and checks as >>. Private to qorv: not installed.
#pragma once

#include <string_view>
#include <variant>

#include <qorv/engines.h>

#include "engine_list.h"

namespace qorv::detail {

template <class... Engine>
using PointerToOneOf = std::variant<Engine*...>;
using AnyEngine = EnginesAs<PointerToOneOf>;

// Whether line is a state of the engine; if so, the engine is set to it, else left as it was.
bool read_state_line(std::string_view line, AnyEngine engine);

}  // namespace qorv::detail
