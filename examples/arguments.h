// The command line of the split examples: [DRAWS [SEED [GENERATOR]]], each argument checked whole,
// so that a mistyped one is an error rather than a run of some other length.
#pragma once

#include <qorv/engines.h>
#include <qorv/library.h>
#include <qorv/version.h>

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

namespace examples {

enum class Generator { ran1, ran3 };

struct Arguments {
  unsigned long long draws = 1000000000;
  qorv::Integer seed = -1;
  Generator generator = Generator::ran3;
};

inline std::string usage(std::string_view program) {
  return "usage: " + std::string(program) + " [DRAWS [SEED [Ran1|Ran3]]]";
}

// --help, -h or --version as the first argument: the program prints text on standard output and
// ends with status 0.
struct Answer {
  std::string text;
};

// The usage, what the program does (about, whole lines), and its arguments with their defaults.
inline std::string help(std::string_view program, std::string_view about) {
  const Arguments defaults;
  return usage(program) + '\n' + std::string(about) +
         "  DRAWS      how many deviates, 0 to 18446744073709551615 (default " +
         std::to_string(defaults.draws) + ")\n" +
         "  SEED       the engine's seed, -2147483648 to 2147483647 (default " +
         std::to_string(defaults.seed) + ")\n" + "  Ran1|Ran3  the engine (default Ran3)\n" +
         "  -h, --help this text\n" + "  --version  the program's name and qorv's version\n";
}

// text as a whole number of type Number: digits only, a minus sign allowed where Number has one.
template <class Number>
bool whole_number(std::string_view text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The arguments of argv, the Answer to --help or --version, or the one line that says what is
// wrong with them. about says what the program does, for --help.
inline std::variant<Arguments, Answer, std::string> parse_arguments(std::string_view program,
                                                                    std::string_view about,
                                                                    int argc,
                                                                    const char* const* argv) {
  const auto wrong = [&](const std::string& what) {
    return std::string(program) + ": " + what + " (" + usage(program) + ")";
  };
  Arguments arguments;
  if (argc > 1) {
    const std::string_view first = argv[1];
    if (first == "--help" || first == "-h") return Answer{help(program, about)};
    if (first == "--version") return Answer{std::string(program) + " " QORV_VERSION_STRING "\n"};
  }
  if (argc > 4) return wrong("too many arguments");
  if (argc > 1 && !whole_number(std::string_view(argv[1]), arguments.draws)) {
    return wrong("DRAWS must be a whole number from 0 to 18446744073709551615, not \"" +
                 std::string(argv[1]) + '"');
  }
  if (argc > 2 && !whole_number(std::string_view(argv[2]), arguments.seed)) {
    return wrong("SEED must be a whole number from -2147483648 to 2147483647, not \"" +
                 std::string(argv[2]) + '"');
  }
  if (argc > 3) {
    const std::string_view name = argv[3];
    if (name == "Ran1") {
      arguments.generator = Generator::ran1;
    } else if (name != "Ran3") {
      return wrong("the generator is Ran1 or Ran3, not \"" + std::string(name) + '"');
    }
  }
  // Some seeds raise a condition (Ran3's -2147483648, whose absolute value overflows).
  try {
    if (arguments.generator == Generator::ran1) {
      qorv::Ran1 check(arguments.seed);
    } else {
      qorv::Ran3 check(arguments.seed);
    }
  } catch (const qorv::FixedOverflow& condition) {
    return wrong("SEED " + std::to_string(arguments.seed) + ": " + condition.what());
  }
  return arguments;
}

}  // namespace examples
