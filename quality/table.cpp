#include "quality/table.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iomanip>
#include <string>

#include "quality/verdict.h"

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

}  // namespace

void print_table(std::ostream& out, const Report& report) {
  const std::string summary = "passed/weak/failed";
  std::size_t name_width = summary.size();
  for (const Row& row : report.rows) name_width = std::max(name_width, row.test.size());
  std::size_t cell_width = 18;
  for (const std::string& g : report.generators) cell_width = std::max(cell_width, g.size() + 1);

  out << std::left << std::setw(static_cast<int>(name_width)) << "test" << std::right
      << std::setw(7) << "ntuple";
  for (const std::string& g : report.generators) {
    out << "  " << std::left << std::setw(static_cast<int>(cell_width)) << g;
  }
  out << '\n';
  for (const Row& row : report.rows) {
    out << std::left << std::setw(static_cast<int>(name_width)) << row.test << std::right
        << std::setw(7) << row.ntuple;
    for (const Cell& cell : row.cells) {
      out << "  " << std::left << std::setw(static_cast<int>(cell_width)) << cell_text(cell);
    }
    out << '\n';
  }
  out << std::left << std::setw(static_cast<int>(name_width + 7)) << summary;
  for (std::size_t c = 0; c < report.generators.size(); ++c) {
    out << "  " << std::left << std::setw(static_cast<int>(cell_width))
        << counts_text(report.rows, c);
  }
  out << '\n';
}

}  // namespace qorv::quality
