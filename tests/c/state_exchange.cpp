// Saved states exchanged between languages, the C++ side: the same lines as state_exchange.c,
// written with the engines' << and read with their >>.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include <qorv/engines.h>

namespace {

template <class Engine>
void write() {
  Engine engine(-13);
  engine.discard(1001);
  std::ostringstream line;
  line << engine;
  // Drawn only after the line is written, so that the line holds the state before this deviate.
  const auto next = std::bit_cast<std::uint32_t>(engine());
  // Eight digits with leading zeros keep the state at a fixed offset for the reader; the engine's
  // << supplies the newline.
  std::printf("%08x %s", static_cast<unsigned>(next), line.str().c_str());
}

template <class Engine>
bool read(const std::string& line, std::uint32_t expected) {
  Engine engine;
  std::istringstream in(line);
  // The draw is made only if the read succeeded.
  return static_cast<bool>(in >> engine) && std::bit_cast<std::uint32_t>(engine()) == expected;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc == 2 ? argv[1] : "";
  if (mode == "write") {
    write<qorv::Ran1>();
    write<qorv::Ran2>();
    write<qorv::Ran3>();
    return 0;
  }
  if (mode != "read") return 2;
  std::string text;
  int lines = 0, failed = 0;
  while (std::getline(std::cin, text)) {
    ++lines;
    // The digits fill positions 0 to 7 and a blank position 8: "3f000000 qorv::Ran2 ..." gives
    // 0x3f000000 and a line that starts at "qorv".
    const std::uint32_t expected =
        static_cast<std::uint32_t>(std::stoul(text.substr(0, 8), nullptr, 16));
    const std::string line = text.substr(9);
    const std::string_view name = std::string_view(line).substr(0, 10);
    // Any other name goes to Ran3, whose >> refuses a line that is not its own.
    const bool ok = name == "qorv::Ran1"   ? read<qorv::Ran1>(line, expected)
                    : name == "qorv::Ran2" ? read<qorv::Ran2>(line, expected)
                                           : read<qorv::Ran3>(line, expected);
    if (!ok) {
      std::cerr << "not restored to the state that gives " << text.substr(0, 8) << ": " << line
                << '\n';
      ++failed;
    }
  }
  // Counting the lines makes empty or cut-short input fail too.
  return failed == 0 && lines == 3 ? 0 : 1;
}
