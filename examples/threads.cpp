// One stream split over threads: the histogram of D deviates counted serially, then by 1, 2, 7
// and 15 threads each taking its block, reached with a jump. Every split gives the serial counts.
// Usage: threads [DRAWS [SEED [Ran1|Ran3]]]   (default 10^9 draws of Ran3(-1))
// A bad argument gets one line on standard error and status 2.
#include <cstdio>
#include <variant>

#include "arguments.h"
#include "thread_blocks.h"

namespace {

template <class Engine>
int split(const examples::Arguments& arguments) {
  const Engine stream(arguments.seed);  // seeded once: every thread starts from a copy
  const auto serial = blocks::histogram(stream, 0, arguments.draws);
  std::printf("serial: %s\n", blocks::text(serial).c_str());
  bool all_equal = true;
  for (const unsigned threads : {1u, 2u, 7u, 15u}) {
    const auto counts = blocks::histogram_on_threads(stream, arguments.draws, threads);
    all_equal = all_equal && counts == serial;
    std::printf("%u threads: %s%s\n", threads, blocks::text(counts).c_str(),
                counts == serial ? "" : "  DIFFERENT");
  }
  return all_equal ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = examples::parse_arguments("threads", argc, argv);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "%s\n", error->c_str());
    return 2;
  }
  const auto& arguments = std::get<examples::Arguments>(parsed);
  return arguments.generator == examples::Generator::ran1 ? split<qorv::Ran1>(arguments)
                                                          : split<qorv::Ran3>(arguments);
}
