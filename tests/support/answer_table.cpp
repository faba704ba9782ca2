/*
 * Reads question and answer rows from a text table and can write the table back with new answers.
 * Reading and rewriting share one test for a row and one way to split it, so both see the same
 * rows. Other lines are skipped when reading and copied when rewriting.
 */
#include "answer_table.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace qorv::support {
namespace {

constexpr std::string_view arrow = "->";

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

bool is_row(const std::string& line) {
  return !line.empty() && line[0] != '#' && line.find(arrow) != std::string::npos;
}

AnswerRow row_of(const std::string& line) {
  // The first arrow splits the row, so an answer may contain another arrow but a question may not.
  const auto at = line.find(arrow);
  return {trimmed(std::string_view(line).substr(0, at)),
          trimmed(std::string_view(line).substr(at + arrow.size()))};
}

}  // namespace

std::vector<AnswerRow> read_answers(const std::string& path) {
  std::ifstream table(path);
  if (!table) throw std::runtime_error("cannot read " + path);
  std::vector<AnswerRow> rows;
  for (std::string line; std::getline(table, line);) {
    if (is_row(line)) rows.push_back(row_of(line));
  }
  return rows;
}

bool regenerating_answers() {
  const char* const setting = std::getenv("QORV_REGENERATE_ANSWERS");
  return setting != nullptr && std::string_view(setting) == "1";
}

void rewrite_answers(const std::string& path,
                     const std::function<std::string(const AnswerRow&)>& answer_of) {
  std::ifstream table(path);
  if (!table) throw std::runtime_error("cannot read " + path);
  std::ostringstream rewritten;
  for (std::string line; std::getline(table, line);) {
    if (is_row(line)) {
      // Keeps the text through the arrow as it stands: "a   -> 1" with the new answer 2 becomes "a
      // -> 2".
      line = line.substr(0, line.find(arrow) + arrow.size()) + ' ' + answer_of(row_of(line));
    }
    rewritten << line << '\n';
  }
  table.close();
  std::ofstream(path) << rewritten.str();
}

}  // namespace qorv::support
