// The parallel fill under every allocation failure: a thread that cannot be started stops and
// joins the others, and the caller gets the exception with the engine as it was.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "allocation_failures.h"
#include "run_command.h"

namespace qorv {
namespace {

TEST(ParallelFailures, EveryAllocationFailureFillsOrRefusesWithTheEngineAsItWas) {
  const std::string probe = support::quoted(QORV_PARALLEL_FILL_PROBE);
  std::set<std::string> outcomes;
  for (const std::string& settings : support::allocation_failures(probe)) {
    // With the runtime's emergency reserve gone too, no exception can be raised at all: the
    // program ends at its first allocation, before any fill.
    if (settings == "QORV_FAIL_FROM=1 ") continue;
    SCOPED_TRACE(settings);
    const auto run = support::run_command(settings + support::failing_allocator() + probe);
    EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
    outcomes.insert(run.out);
  }
  EXPECT_TRUE(outcomes.count("filled\n"));
  // A sanitizer's allocator serves operator new itself, past the failing malloc: then no buffer
  // fails either, and no failure can reach the fill.
  if (!outcomes.count("no memory\n")) GTEST_SKIP() << "the failing allocator does not reach new";
  // Some failures fall on a thread's start, not only on the buffers.
  EXPECT_TRUE(outcomes.count("refused\n")) << "no failure reached the fill";
}

}  // namespace
}  // namespace qorv
