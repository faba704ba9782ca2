// Which vector unit runs: the one QORV_VECTOR_UNIT names if the processor runs it, else the first
// in the list that runs; never one the processor cannot run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include <qorv/engines.h>

#include "run_command.h"
#include "vector_unit.h"

namespace qorv {
namespace {

bool runs() { return true; }
bool cannot_run() { return false; }

TEST(VectorUnitChoice, TakesTheNamedUnitOnlyIfItRuns) {
  // A processor with the middle unit only, beside the one every processor runs.
  const detail::VectorUnit units[] = {
      {"wide", cannot_run, nullptr, nullptr},
      {"narrow", runs, nullptr, nullptr},
      {"none", runs, nullptr, nullptr},
  };
  struct Case {
    const char* asked;
    std::string_view chosen;
  };
  const Case cases[] = {
      {nullptr, "narrow"},  {"", "narrow"},        {"narrow", "narrow"}, {"none", "none"},
      {"wide", "narrow"},   {"no-such", "narrow"}, {"Narrow", "narrow"}, {"narrow ", "narrow"},
      {"narro", "narrow"},
  };
  for (const auto& [asked, chosen] : cases) {
    SCOPED_TRACE(asked ? asked : "(unset)");
    EXPECT_EQ(detail::choose(units, asked).name, chosen);
  }
}

// Each name reaches its unit: two units of one name would leave the second unreachable.
TEST(VectorUnitList, NamesEachUnitOnceAndEndsWithOneEveryProcessorRuns) {
  std::set<std::string_view> names;
  for (const auto& unit : detail::vector_units()) EXPECT_TRUE(names.insert(unit.name).second);
  EXPECT_TRUE(detail::vector_units().back().runs());
  EXPECT_EQ(detail::vector_units().back().ran1, nullptr);
  EXPECT_EQ(detail::vector_units().back().ran3, nullptr);
}

// The variable as a process reads it at its start, in a process of its own for each value.
TEST(RunningVectorUnit, IsTheOneTheEnvironmentNamesIfThisProcessorRunsIt) {
  const auto running_with = [](const std::string& setting) {
    const auto finished = support::run_command(setting + " " + QORV_VECTOR_UNIT_PROBE " --running");
    EXPECT_EQ(finished.exit_status, 0) << finished.err;
    return finished.out;
  };
  const auto listed = support::run_command(QORV_VECTOR_UNIT_PROBE);
  ASSERT_EQ(listed.exit_status, 0);
  const std::string preferred = listed.out.substr(0, listed.out.find('\n') + 1);
  EXPECT_EQ(running_with("env -u QORV_VECTOR_UNIT"), preferred);
  EXPECT_EQ(running_with("QORV_VECTOR_UNIT="), preferred);
  EXPECT_EQ(running_with("QORV_VECTOR_UNIT=no-such-unit"), preferred);
  for (const auto& unit : detail::vector_units()) {
    const std::string name(unit.name);
    EXPECT_EQ(running_with("QORV_VECTOR_UNIT=" + name), unit.runs() ? name + "\n" : preferred)
        << name;
    // This process too, where ctest runs the suite under each unit.
    const char* asked = std::getenv("QORV_VECTOR_UNIT");
    if (asked && unit.runs() && name == asked) {
      EXPECT_EQ(vector_unit(), name);
    }
  }
}

}  // namespace
}  // namespace qorv
