// The libFuzzer check of one engine's state parser, for every input:
//   - a rejected line sets failbit and leaves the engine as it was;
//   - an accepted line writes back as itself, character for character (the one spelling of each
//     field, single spaces between them), the written line reads back to an equal engine, and both
//     draw the same values.
//   - the C restore, given the input up to its first null, takes it exactly when >> with noskipws
//     reads it whole, and to the same state.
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
#include <qorv/qorv.h>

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

// Each engine's C handle and the functions the check calls.
template <class Engine>
struct CFunctions;
#define QORV_FUZZ_C_FUNCTIONS(Engine, name)                \
  template <>                                              \
  struct CFunctions<Engine> {                              \
    using Handle = qorv_##name##_engine;                   \
    static constexpr auto make = qorv_##name##_new;        \
    static constexpr auto restore = qorv_##name##_restore; \
    static constexpr auto state = qorv_##name##_state;     \
    static constexpr auto free = qorv_##name##_free;       \
  };
QORV_FUZZ_C_FUNCTIONS(Ran1, ran1)
QORV_FUZZ_C_FUNCTIONS(Ran2, ran2)
QORV_FUZZ_C_FUNCTIONS(Ran3, ran3)
#undef QORV_FUZZ_C_FUNCTIONS

// The C restore of text against >> reading it whole without skipping whitespace.
template <class Engine>
void check_c_restore(const std::string& text) {
  using C = CFunctions<Engine>;
  Engine engine(-7);
  std::istringstream in(text);
  const bool whole =
      !(in >> std::noskipws >> engine).fail() && in.peek() == std::char_traits<char>::eof();
  typename C::Handle* handle = nullptr;
  if (C::make(-7, &handle) != QORV_OK) fail("no C engine");
  const bool restored = C::restore(handle, text.c_str()) == QORV_OK;
  char line[QORV_STATE_LINE_MAX];
  std::size_t length = 0;
  const bool written = C::state(handle, line, sizeof line, &length) == QORV_OK;
  C::free(handle);
  if (restored != whole) fail("the C restore and >> take different lines");
  if (!whole) return;
  std::ostringstream out;
  out << engine;
  if (!written || out.str() != std::string(line, length) + '\n') {
    fail("the C restore and >> take a line as different states");
  }
}

template <class Engine>
void check_state_text(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  check_c_restore<Engine>(input.substr(0, input.find('\0')));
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
