// One stream split over threads: the histogram of D deviates counted serially, then by 1, 2, 7
// and 15 threads, as far as the CPUs the process may run on go, and by that many threads: each
// thread takes its block, reached with a jump. Every split gives the serial counts.
// Usage: threads [DRAWS [SEED [Ran1|Ran3]]]   (default 10^9 draws of Ran3(-1)); threads --help,
// threads --version
// A bad argument gets one line on standard error and status 2.
#include <algorithm>
#include <cstdio>
#include <variant>
#include <vector>

#include <qorv/parallel.h>

#include "arguments.h"
#include "progress/progress.h"
#include "progress/standard_output.h"
#include "thread_blocks.h"

namespace {

constexpr const char* about =
    "The histogram of DRAWS deviates of one engine's stream, counted serially, then split into\n"
    "blocks over 1, 2, 7 and 15 threads (no more than the CPUs the process may run on) and over\n"
    "one thread per CPU, each thread reaching its block by the engine's jump. Exit status: 0 when\n"
    "every split gives the serial counts, 1 when one does not or standard output cannot be\n"
    "written, 2 for a bad argument.\n";

std::vector<unsigned> thread_counts(unsigned cpus) {
  std::vector<unsigned> counts;
  for (const unsigned threads : {1u, 2u, 7u, 15u, cpus})
    if (threads <= cpus) counts.push_back(threads);
  std::sort(counts.begin(), counts.end());
  counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
  return counts;
}

template <class Engine>
int split(const examples::Arguments& arguments) {
  const Engine stream(arguments.seed);  // seeded once: every thread starts from a copy
  const std::vector<unsigned> counts = thread_counts(qorv::usable_cpus());
  blocks::Histogram serial;
  std::vector<blocks::Histogram> splits;
  {
    // Cleared before the results are printed, on the terminal they may share.
    progress::Progress progress(
        "threads", static_cast<double>(arguments.draws) * static_cast<double>(counts.size() + 1));
    const auto counted = [&progress](unsigned long long draws) { progress.add(draws); };
    serial = blocks::histogram(stream, 0, arguments.draws, counted);
    for (const unsigned threads : counts)
      splits.push_back(blocks::histogram_on_threads(stream, arguments.draws, threads, counted));
  }

  std::printf("serial: %s\n", blocks::text(serial).c_str());
  bool all_equal = true;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    all_equal = all_equal && splits[i] == serial;
    std::printf("%u thread%s: %s%s\n", counts[i], counts[i] == 1 ? "" : "s",
                blocks::text(splits[i]).c_str(), splits[i] == serial ? "" : "  DIFFERENT");
  }
  return all_equal ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = examples::parse_arguments("threads", about, argc, argv);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "%s\n", error->c_str());
    return 2;
  }
  if (const auto* answer = std::get_if<examples::Answer>(&parsed)) {
    return standard_output::print("threads", answer->text, 0);
  }
  const auto& arguments = std::get<examples::Arguments>(parsed);
  return standard_output::flush("threads", arguments.generator == examples::Generator::ran1
                                               ? split<qorv::Ran1>(arguments)
                                               : split<qorv::Ran3>(arguments));
}
