// qorv-quality as a user runs it: the quick mode end to end, the help text and a bad command line.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <set>
#include <sstream>

#include "generators.h"
#include "run_command.h"
#include "verdict.h"

namespace qorv::quality {
namespace {

support::Finished run(const std::string& arguments) {
  return support::run_command(support::quoted(QORV_QUALITY_PROGRAM) + " " + arguments);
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
  const support::Finished result = run("--quick --jobs 2");
  ASSERT_EQ(result.exit_status, 0) << result.out;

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
  const support::Finished result = run("--help");
  ASSERT_EQ(result.exit_status, 0);
  EXPECT_NE(result.out.find("--quick"), std::string::npos);
  EXPECT_NE(result.out.find("--full"), std::string::npos);
  for (const Generator& g : standard_generators()) {
    EXPECT_NE(result.out.find(g.name), std::string::npos) << g.name;
    EXPECT_NE(result.out.find(std::to_string(g.bits) + " bits: " + g.feed), std::string::npos)
        << g.name;
  }
}

TEST(Program, ABadCommandLineIsAUsageError) {
  for (const std::string arguments : {"--fast", "", "--quick --jobs many", "--version --quick"}) {
    SCOPED_TRACE(arguments);
    const auto finished = run(arguments);
    EXPECT_EQ(finished.exit_status, 2);
    EXPECT_EQ(finished.out, "");
    // One line that says what is wrong and where to look.
    const std::string& error = finished.err;
    EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
    EXPECT_NE(error.find("(see --help)"), std::string::npos) << error;
    if (arguments == "--fast") {
      EXPECT_NE(error.find("unknown argument '--fast'"), std::string::npos);
    }
  }
}

// The options an option line of --help or the manual names: its words that begin with '-', before
// the description, e.g. "--help, -h" or "--jobs N".
std::set<std::string> options_named(std::string line) {
  std::set<std::string> named;
  for (char& c : line) {
    if (c == ',' || c == '"') c = ' ';
  }
  std::istringstream in(line);
  for (std::string word; in >> word;) {
    if (word[0] == '-') named.insert(word);
  }
  return named;
}

// The manual's OPTIONS section: each .TP entry's tag line, in roff ("\-" for a hyphen).
std::set<std::string> manual_options(const std::string& page) {
  std::istringstream in(page);
  std::set<std::string> options;
  bool in_options = false, tag_next = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(".SH", 0) == 0) in_options = line == ".SH OPTIONS";
    if (!in_options) continue;
    if (tag_next) {
      std::string tag;
      for (std::size_t i = line.find(' ') + 1; i != 0 && i < line.size(); ++i) {
        if (line.compare(i, 2, "\\-") == 0) continue;  // the escape of the hyphen after it
        tag += line[i];
      }
      options.merge(options_named(tag));
    }
    tag_next = line == ".TP";
  }
  return options;
}

// The lines of --help that start an option: two spaces, then the option.
std::set<std::string> help_options(const std::string& help) {
  std::istringstream in(help);
  std::set<std::string> options;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("  -", 0) != 0) continue;
    options.merge(options_named(line.substr(0, line.find("  ", 2))));
  }
  return options;
}

TEST(Program, TheManualListsTheOptionsOfHelp) {
  const support::Finished help = run("--help");
  ASSERT_EQ(help.exit_status, 0);
  const std::string page = support::read_file(QORV_QUALITY_MAN_PAGE);
  ASSERT_FALSE(page.empty()) << QORV_QUALITY_MAN_PAGE;
  const std::set<std::string> listed = help_options(help.out);
  EXPECT_TRUE(listed.contains("--jobs")) << ::testing::PrintToString(listed);
  EXPECT_EQ(manual_options(page), listed);
}

TEST(Program, VersionIsTheManualsAndExitsZero) {
  const support::Finished version = run("--version");
  EXPECT_EQ(version.exit_status, 0);
  // The manual's header names the package and its version: .TH NAME 1 DATE "qorv X.Y.Z" ...
  const std::string page = support::read_file(QORV_QUALITY_MAN_PAGE);
  const std::size_t start = page.find("\"qorv ");
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = page.find('"', start + 1);
  const std::string package_version = page.substr(start + 6, end - start - 6);
  EXPECT_EQ(version.out, "qorv-quality " + package_version + "\n");
}

// What cannot be written is a failure, said on standard error, for a run as for the help.
TEST(Program, AnOutputThatCannotBeWrittenEndsWithStatusOneAndWhy) {
  for (const char* arguments : {"--quick --jobs 4", "--help", "--version"}) {
    SCOPED_TRACE(arguments);
    const support::Finished finished = run(std::string(arguments) + " >/dev/full");
    EXPECT_EQ(finished.exit_status, 1);
    EXPECT_EQ(finished.err, "qorv-quality: error: cannot write standard output: " +
                                std::string(std::strerror(ENOSPC)) + "\n");
  }
}

}  // namespace
}  // namespace qorv::quality
