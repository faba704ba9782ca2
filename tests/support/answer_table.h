// Known answers, kept as plain text: one row a line, "question -> answer", where lines that begin
// with '#' are comments and the first says what produced the answers. The tests compare what the
// build gives with each row's answer.
//
// When a change of value is intended and reviewed, the tables, and the golden report, are made
// again from the current build by running the tests that read them with the environment variable
// QORV_REGENERATE_ANSWERS set to 1 (any other value checks as usual): they then rewrite each row's
// answer, or the report, instead of checking it, and skip.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace qorv::support {

struct AnswerRow {
  std::string question;  // without the padding around it
  std::string answer;
};

// How a failing test shows its row.
inline void PrintTo(const AnswerRow& row, std::ostream* out) {
  *out << row.question << " -> " << row.answer;
}

std::vector<AnswerRow> read_answers(const std::string& path);

bool regenerating_answers();

// Rewrites the table at path, each row's answer replaced by answer_of(row); comments, row order
// and the questions' layout are kept.
void rewrite_answers(const std::string& path,
                     const std::function<std::string(const AnswerRow&)>& answer_of);

}  // namespace qorv::support
