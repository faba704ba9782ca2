// qorv-quality as a user runs it: the quick mode end to end, the help text and a bad command line.
#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include "generators.h"
#include "verdict.h"
#include "run_command.h"

namespace qorv::quality {
namespace {

struct Result {
  int status;
  std::string out;
};

Result run(const std::string& arguments) {
  const auto finished =
      support::run_command(support::quoted(QORV_QUALITY_PROGRAM) + " " + arguments);
  return {finished.exit_status, finished.out};
}

// A p-value as the table prints it: 0 or 1, a point, eight digits.
bool is_p_value(const std::string& text) {
  if (text.size() != 10 || (text[0] != '0' && text[0] != '1') || text[1] != '.') return false;
  return text.find_first_not_of("0123456789", 2) == std::string::npos;
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> result;
  for (std::string w; in >> w;) result.push_back(w);
  return result;
}

// Every cell a p-value with the verdict the battery's thresholds give it, the counts row adding
// them up, and neither yardstick failing anything.
TEST(Program, QuickModeTabulatesEveryGenerator) {
  const Result result = run("--quick --jobs 2");
  ASSERT_EQ(result.status, 0) << result.out;

  std::vector<std::string> names;
  for (const Generator& g : standard_generators()) names.push_back(g.name);
  std::istringstream in(result.out);
  std::string line;
  std::getline(in, line);  // the run's one-line header
  std::getline(in, line);
  ASSERT_TRUE(std::getline(in, line));
  std::vector<std::string> header = words(line);
  ASSERT_EQ(header.size(), names.size() + 2) << line;
  EXPECT_EQ(std::vector<std::string>(header.begin() + 2, header.end()), names);

  std::vector<std::array<int, 3>> counts(names.size());
  int rows = 0;
  while (std::getline(in, line) && line.rfind("passed/weak/failed", 0) != 0) {
    SCOPED_TRACE(line);
    ++rows;
    std::vector<std::string> w = words(line);
    ASSERT_EQ(w.size(), 2 + 2 * names.size());
    for (std::size_t g = 0; g < names.size(); ++g) {
      const std::string& p = w[2 + 2 * g];
      ASSERT_TRUE(is_p_value(p)) << p;
      const Verdict verdict = judge(std::stod(p));
      EXPECT_EQ(w[3 + 2 * g], verdict_name(verdict));
      ++counts[g][static_cast<std::size_t>(verdict)];
      if (names[g] == "mt19937" || names[g] == "minstd_rand") {
        EXPECT_NE(verdict, Verdict::failed) << names[g];
      }
    }
  }
  EXPECT_GE(rows, 8);
  const std::vector<std::string> summary = words(line);
  ASSERT_EQ(summary.size(), 1 + names.size()) << line;
  for (std::size_t g = 0; g < names.size(); ++g) {
    EXPECT_EQ(summary[1 + g], std::to_string(counts[g][0]) + "/" + std::to_string(counts[g][1]) +
                                  "/" + std::to_string(counts[g][2]))
        << names[g];
  }
}

TEST(Program, HelpExplainsBothModesAndEveryFeed) {
  const Result result = run("--help");
  ASSERT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("--quick"), std::string::npos);
  EXPECT_NE(result.out.find("--full"), std::string::npos);
  for (const Generator& g : standard_generators()) {
    EXPECT_NE(result.out.find(g.name), std::string::npos) << g.name;
    EXPECT_NE(result.out.find(std::to_string(g.bits) + " bits: " + g.feed), std::string::npos)
        << g.name;
  }
}

TEST(Program, ABadCommandLineIsAUsageError) {
  const Result result = run("--fast 2>&1");
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.out.find("unknown argument '--fast'"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace qorv::quality
