/*
 * Lays the report out as aligned plain text. A first pass over the names fixes the column widths,
 * because every line, heading and counts included, is padded to the same two widths. Each row's
 * cells then become text and go through the same line builder, and a last row tallies the verdicts
 * by column.
 */
#include "table.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "verdict.h"

namespace qorv::quality {
namespace {

std::string cell_text(const Cell& cell) {
  if (!cell.ok) return "broke";
  char text[48];
  std::snprintf(text, sizeof text, "%.8f %s", cell.p, verdict_name(judge(cell.p)));
  return text;
}

std::string counts_text(const std::vector<Row>& rows, std::size_t column) {
  std::array<int, 3> counts{};
  int broken = 0;
  for (const Row& row : rows) {
    const Cell& cell = row.cells[column];
    // The verdict's numeric value is the index, so slots 0, 1 and 2 must stay passed, weak and
    // failed. A broken cell's p is never judged.
    if (cell.ok) {
      ++counts[static_cast<std::size_t>(judge(cell.p))];
    } else {
      ++broken;
    }
  }
  std::string text =
      std::to_string(counts[0]) + "/" + std::to_string(counts[1]) + "/" + std::to_string(counts[2]);
  if (broken > 0) text += " +" + std::to_string(broken) + " broke";
  return text;
}

// One line: the label columns, then the cells padded to a common width (no trailing blanks).
std::string line(const std::string& name, std::size_t name_width, const std::string& ntuple,
                 const std::vector<std::string>& cells, std::size_t cell_width) {
  std::string text = name;
  text.resize(name_width, ' ');
  // Right-aligns ntuple in seven characters; the min keeps the unsigned subtraction from wrapping
  // when the text is longer.
  text += std::string(7 - std::min<std::size_t>(7, ntuple.size()), ' ') + ntuple;
  for (const std::string& cell : cells) {
    text += "  " + cell;
    text += std::string(cell_width - std::min(cell_width, cell.size()), ' ');
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text + "\n";
}

}  // namespace

void print_table(std::ostream& out, const Report& report) {
  const std::string summary = "passed/weak/failed";
  std::size_t name_width = summary.size();
  for (const Row& row : report.rows) name_width = std::max(name_width, row.test.size());
  // A p-value such as "0.50000000 PASSED" takes 17 characters, so 18 holds any verdict of six
  // letters; longer generator names widen every column.
  std::size_t cell_width = 18;
  for (const std::string& g : report.generators) cell_width = std::max(cell_width, g.size());

  out << line("test", name_width, "ntuple", report.generators, cell_width);
  for (const Row& row : report.rows) {
    std::vector<std::string> cells;
    for (const Cell& cell : row.cells) cells.push_back(cell_text(cell));
    out << line(row.test, name_width, std::to_string(row.ntuple), cells, cell_width);
  }
  std::vector<std::string> counts;
  for (std::size_t c = 0; c < report.generators.size(); ++c) {
    counts.push_back(counts_text(report.rows, c));
  }
  // The empty ntuple still fills its seven blanks, which keeps the counts under their generators.
  out << line(summary, name_width, "", counts, cell_width);
}

}  // namespace qorv::quality
