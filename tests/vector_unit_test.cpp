// Which vector unit runs: the one QORV_VECTOR_UNIT names if the processor runs it and
// QORV_VECTOR_UNIT_MAX allows it, else the first in the list that may run; never one the processor
// cannot run, and never a request passed over in silence.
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

TEST(VectorUnitChoice, TakesTheNamedUnitOnlyIfItRunsAndSaysWhyNot) {
  // A processor with the middle units only, beside the one every processor runs.
  const detail::VectorUnit units[] = {
      {"wide", cannot_run, nullptr, nullptr},
      {"narrow", runs, nullptr, nullptr},
      {"slim", runs, nullptr, nullptr},
      {"none", runs, nullptr, nullptr},
  };
  const std::string names = " names no vector unit (wide, narrow, slim, none)";
  struct Case {
    const char* asked;
    const char* ceiling;
    std::string_view chosen;
    std::string complaint;
  };
  const Case cases[] = {
      {nullptr, nullptr, "narrow", ""},
      {"", "", "narrow", ""},
      {"narrow", nullptr, "narrow", ""},
      {"slim", nullptr, "slim", ""},
      {"none", nullptr, "none", ""},
      {"wide", nullptr, "narrow",
       "qorv: QORV_VECTOR_UNIT=\"wide\": this processor cannot run it; running narrow"},
      {"no-such", nullptr, "narrow",
       "qorv: QORV_VECTOR_UNIT=\"no-such\"" + names + "; running narrow"},
      {"Narrow", nullptr, "narrow",
       "qorv: QORV_VECTOR_UNIT=\"Narrow\"" + names + "; running narrow"},
      {"narrow ", nullptr, "narrow",
       "qorv: QORV_VECTOR_UNIT=\"narrow \"" + names + "; running narrow"},
      {"narro", nullptr, "narrow", "qorv: QORV_VECTOR_UNIT=\"narro\"" + names + "; running narrow"},
      // The ceiling: the units above it are as absent, one the processor lacks binds nothing.
      {nullptr, "slim", "slim", ""},
      {"none", "slim", "none", ""},
      {"slim", "slim", "slim", ""},
      {"narrow", "slim", "slim",
       "qorv: QORV_VECTOR_UNIT=\"narrow\": above QORV_VECTOR_UNIT_MAX=\"slim\"; running slim"},
      {"wide", "slim", "slim",
       "qorv: QORV_VECTOR_UNIT=\"wide\": this processor cannot run it; running slim"},
      {nullptr, "wide", "narrow", ""},
      {"narrow", "wide", "narrow", ""},
      {nullptr, "none", "none", ""},
      {nullptr, "bogus", "narrow",
       "qorv: QORV_VECTOR_UNIT_MAX=\"bogus\"" + names + ", so sets no ceiling; running narrow"},
      {"slim", "bogus", "slim", ""},
      {"sse2", "SLIM", "narrow",
       "qorv: QORV_VECTOR_UNIT_MAX=\"SLIM\"" + names +
           ", so sets no ceiling; QORV_VECTOR_UNIT=\"sse2\"" + names + "; running narrow"},
  };
  for (const auto& [asked, ceiling, chosen, complaint] : cases) {
    SCOPED_TRACE(std::string(asked ? asked : "(unset)") + " at most " +
                 (ceiling ? ceiling : "(unset)"));
    const auto choice = detail::choose(units, asked, ceiling);
    EXPECT_EQ(choice.unit->name, chosen);
    EXPECT_EQ(choice.complaint, complaint);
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

// The variables as a process reads them at its start, in a process of its own for each setting,
// which draws in bulk after asking: one line on standard error for a setting not followed, once.
TEST(RunningVectorUnit, IsTheOneTheEnvironmentNamesIfThisProcessMayRunIt) {
  const auto running_with = [](const std::string& setting, bool followed = true) {
    const auto finished = support::run_command(setting + " " + QORV_VECTOR_UNIT_PROBE " --running");
    EXPECT_EQ(finished.exit_status, 0) << finished.err;
    if (followed) {
      EXPECT_EQ(finished.err, "") << setting;
    } else {
      EXPECT_EQ(finished.err.find('\n'), finished.err.size() - 1)
          << setting << ": " << finished.err;
      EXPECT_NE(finished.err.find("; running " + finished.out), std::string::npos) << finished.err;
    }
    return finished.out;
  };
  const auto listed = support::run_command(QORV_VECTOR_UNIT_PROBE);
  ASSERT_EQ(listed.exit_status, 0);
  const std::string preferred = listed.out.substr(0, listed.out.find('\n') + 1);
  EXPECT_EQ(running_with("env -u QORV_VECTOR_UNIT"), preferred);
  EXPECT_EQ(running_with("QORV_VECTOR_UNIT="), preferred);
  EXPECT_EQ(running_with("QORV_VECTOR_UNIT=no-such-unit", false), preferred);
  EXPECT_EQ(running_with("QORV_VECTOR_UNIT= QORV_VECTOR_UNIT_MAX=none"), "none\n");
  EXPECT_EQ(running_with("QORV_VECTOR_UNIT_MAX=no-such-unit QORV_VECTOR_UNIT=", false),
            running_with("env -u QORV_VECTOR_UNIT_MAX -u QORV_VECTOR_UNIT"));
  for (const auto& unit : detail::vector_units()) {
    const std::string name(unit.name);
    EXPECT_EQ(running_with("QORV_VECTOR_UNIT=" + name, detail::may_run(unit)),
              detail::may_run(unit) ? name + "\n" : preferred)
        << name;
    // This process too, where ctest runs the suite under each unit.
    const char* asked = std::getenv("QORV_VECTOR_UNIT");
    if (asked && detail::may_run(unit) && name == asked) {
      EXPECT_EQ(vector_unit(), name);
    }
  }
}

// Under a ceiling, the units above it are as absent: listed for no suite, run by no request.
TEST(RunningVectorUnit, UnderACeilingListsOnlyTheUnitsFromItDown) {
  for (const auto& unit : detail::vector_units()) {
    const std::string name(unit.name);
    const auto listed =
        support::run_command("QORV_VECTOR_UNIT_MAX=" + name + " " + QORV_VECTOR_UNIT_PROBE);
    ASSERT_EQ(listed.exit_status, 0);
    std::string expected;
    bool reached = false;
    for (const auto& other : detail::vector_units()) {
      reached = reached || &other == &unit;
      if (reached && other.runs()) expected += std::string(other.name) + "\n";
    }
    EXPECT_EQ(listed.out, expected) << "at most " << name;
  }
}

}  // namespace
}  // namespace qorv
