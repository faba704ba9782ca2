/*
 * Turns the arguments into Options in one pass from left to right, and reports the first problem
 * it meets as std::invalid_argument, the one type main answers with the usage status.
 */
#include "options.h"

#include <stdexcept>

namespace qorv::quality {

Options parse_options(const std::vector<std::string>& arguments) {
  Options options;
  // Needed because Options starts out as Mode::help, which would hide that no mode was given.
  // Repeating the same mode is refused too.
  bool have_mode = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--quick" || a == "--full" || a == "--help" || a == "-h" || a == "--version") {
      if (have_mode) {
        throw std::invalid_argument("give only one of --quick, --full, --help and --version");
      }
      have_mode = true;
      options.mode = a == "--quick"     ? Mode::quick
                     : a == "--full"    ? Mode::full
                     : a == "--version" ? Mode::version
                                        : Mode::help;
    } else if (a == "--jobs") {
      if (i + 1 == arguments.size()) throw std::invalid_argument("--jobs needs a number");
      // Takes the next argument whatever it looks like, so "--jobs --full" is a bad number. If
      // --jobs is repeated, the last one wins.
      const std::string& n = arguments[++i];
      std::size_t used = 0;
      unsigned long value = 0;
      try {
        value = std::stoul(n, &used);
      } catch (const std::exception&) {
        // No digits or a value out of range ends up here; 0 then differs from the length of any
        // non-empty text.
        used = 0;
      }
      // stoul stops at the first non-digit, so "4x" gives used = 1 against a length of 2. It also
      // accepts a minus sign and wraps the value, hence the separate test for one.
      if (n.empty() || used != n.size() || n[0] == '-' || value < 1 || value > 1024) {
        throw std::invalid_argument("--jobs needs a number from 1 to 1024, not '" + n + "'");
      }
      options.jobs = static_cast<unsigned>(value);
    } else {
      throw std::invalid_argument("unknown argument '" + a + "'");
    }
  }
  if (!have_mode) throw std::invalid_argument("give --quick, --full, --help or --version");
  return options;
}

}  // namespace qorv::quality
