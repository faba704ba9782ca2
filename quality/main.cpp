// qorv-quality: see help.cpp, or run with --help.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <qorv/parallel.h>

#include "generators.h"
#include "options.h"
#include "plan.h"
#include "progress.h"
#include "run.h"
#include "standard_output.h"
#include "table.h"
#include "workers.h"

namespace {

constexpr int exit_usage = 2;
// Shared by a run that threw and a finished run with a cell that is not ok.
constexpr int exit_broken = 1;

// text on standard output, whole, with status; or status 1 and why it could not be written.
int printed(const std::string& text, int status) {
  return standard_output::print("qorv-quality", text, status);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qorv::quality;
  // Made before the options are parsed because the help text describes the generators too.
  const std::vector<Generator> generators = standard_generators();
  Options options;
  try {
    options = parse_options(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& error) {
    std::cerr << "qorv-quality: " << error.what() << " (see --help)\n";
    return exit_usage;
  }
  if (options.mode == Mode::help) {
    return printed(help_text(generators), 0);
  }
  if (options.mode == Mode::version) {
    return printed("qorv-quality " QORV_VERSION "\n", 0);
  }
  try {
    // jobs is 0 unless a count was chosen; the CPUs this process may use then set it.
    const unsigned jobs = options.jobs != 0 ? options.jobs : qorv::usable_cpus();
    const bool full = options.mode == Mode::full;
    // The lambda is called on the spot to bound the life of shown: it is destroyed when
    // run_quality returns or throws, so before the table or the error message below. progress
    // refers to shown and must not outlive it.
    const Report report = [&] {
      // On a terminal only, and cleared before the table is printed.
      progress::Progress shown("qorv-quality");
      const Progress progress = [&shown](const std::string& line) { shown.show(line); };
      return run_quality(full ? full_plan() : quick_plan(), generators, jobs, progress);
    }();
    char took[64];
    // The casts drop the fraction: 125.4 seconds read "125.4 s (2m05s)".
    std::snprintf(took, sizeof took, "%.1f s (%dm%02ds)", report.seconds,
                  static_cast<int>(report.seconds) / 60, static_cast<int>(report.seconds) % 60);
    // The report is gathered in memory so that printed can write it in one go and turn a failed
    // write into the exit status.
    std::ostringstream out;
    out << "qorv-quality " << (full ? "--full" : "--quick") << ": " << report.rows.size()
        << " statistics of " << report.generators.size() << " generators in " << took
        << " with up to " << report.parallel << " processes at once\n\n";
    print_table(out, report);
    // One cell that is not ok is enough to fail the run, but the whole table is still printed.
    bool broken = false;
    for (const Row& row : report.rows) {
      for (const Cell& cell : row.cells) broken = broken || !cell.ok;
    }
    return printed(out.str(), broken ? exit_broken : 0);
  } catch (const std::exception& error) {
    // No table has been printed when run_quality throws; the reason goes to standard error.
    std::cerr << "qorv-quality: " << error.what() << '\n';
    return exit_broken;
  }
}
