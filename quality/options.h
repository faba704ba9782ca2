// qorv-quality's command line.
#pragma once

#include <string>
#include <vector>

#include "generators.h"

namespace qorv::quality {

enum class Mode { quick, full, help, version };

struct Options {
  Mode mode = Mode::help;
  unsigned jobs = 0;  // processes at once; 0: one per hardware thread
};

// Exactly one of --quick, --full, --help, --version, optionally with --jobs N. Throws
// std::invalid_argument with a message naming what is wrong.
Options parse_options(const std::vector<std::string>& arguments);

std::string help_text(const std::vector<Generator>& generators);

}  // namespace qorv::quality
