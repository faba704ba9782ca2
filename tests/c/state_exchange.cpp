// Saved states exchanged between languages, the C++ side: the same lines as state_exchange.c,
// written with the engines' << and read with their >>.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include <qorv/engines.h>

#include "engine_list.h"

namespace {

// Prints one line: the bits of the next draw as eight hex digits, a space, then the saved state.
template <class Engine>
void write() {
  Engine engine(-13);
  engine.discard(1001);
  std::ostringstream line;
  line << engine;
  // Drawn only after the state is saved, so this is the first value a restored engine must give.
  const auto next = std::bit_cast<std::uint32_t>(engine());
  // The state's text brings its own newline, so the format adds none.
  std::printf("%08x %s", static_cast<unsigned>(next), line.str().c_str());
}

template <class Engine>
bool read(const std::string& line, std::uint32_t expected) {
  Engine engine;
  std::istringstream in(line);
  // A failed read stops before the draw; comparing bits demands the exact float, not a close one.
  return static_cast<bool>(in >> engine) && std::bit_cast<std::uint32_t>(engine()) == expected;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc == 2 ? argv[1] : "";
  if (mode == "write") {
    qorv::for_each_engine([]<class Engine>() { write<Engine>(); });
    return 0;
  }
  if (mode != "read") return 2;
  std::string text;
  std::size_t lines = 0;
  int failed = 0;
  while (std::getline(std::cin, text)) {
    ++lines;
    const std::uint32_t expected =
        static_cast<std::uint32_t>(std::stoul(text.substr(0, 8), nullptr, 16));
    const std::string line = text.substr(9);
    // The engine whose tag opens the line.
    const std::string_view tag = std::string_view(line).substr(0, line.find(' '));
    // Stays false when no engine has the tag, so an unknown name counts as a failure.
    bool ok = false;
    qorv::for_each_engine([&]<class Engine>() {
      if (tag == "qorv::" + std::string(qorv::EngineTraits<Engine>::name)) {
        ok = read<Engine>(line, expected);
      }
    });
    if (!ok) {
      std::cerr << "not restored to the state that gives " << text.substr(0, 8) << ": " << line
                << '\n';
      ++failed;
    }
  }
  // The line count must match as well, or empty input would pass with nothing checked.
  return failed == 0 && lines == qorv::AllEngines::size ? 0 : 1;
}
