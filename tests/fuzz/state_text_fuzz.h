// The libFuzzer check of one engine's state parser, for every input:
//   - a rejected line sets failbit and leaves the engine as it was;
//   - an accepted line writes back as itself, character for character (the one spelling of each
//     field, single spaces between them), the written line reads back to an equal engine, and both
//     draw the same values.
// Anything else aborts, which the fuzzer reports with the input.
#pragma once

#include <bit>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include <qorv/engines.h>

namespace qorv::fuzz {

[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "state text check failed: %s\n", what);
  std::abort();
}

// The line a read takes from input: after leading whitespace, up to the newline.
inline std::string_view line_read(std::string_view input) {
  std::size_t start = 0;
  while (start < input.size() && std::isspace(static_cast<unsigned char>(input[start]))) ++start;
  input.remove_prefix(start);
  return input.substr(0, input.find('\n'));
}

template <class Engine>
void check_state_text(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  Engine before(-7);
  before.discard(3);

  Engine engine = before;
  std::istringstream in(input);
  in >> engine;
  if (in.fail()) {
    if (!(engine == before)) fail("a rejected line changed the engine");
    return;
  }

  std::ostringstream out;
  out << engine;
  const std::string written = out.str();
  if (written.empty() || written.back() != '\n') fail("the written state is not one line");
  if (std::string_view(written).substr(0, written.size() - 1) != line_read(input)) {
    fail("an accepted line does not write back as itself");
  }

  Engine again = before;
  std::istringstream back(written);
  if (!(back >> again)) fail("a written line does not read back");
  if (!(again == engine)) fail("a written line reads back as another engine");
  for (int i = 0; i < 200; ++i) {
    if (std::bit_cast<std::uint32_t>(engine()) != std::bit_cast<std::uint32_t>(again())) {
      fail("a restored engine draws other values");
    }
  }
}

}  // namespace qorv::fuzz
