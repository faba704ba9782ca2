// The start-up baseline for bench/compare: a trivial program that writes the bytes of one report of
// qorv-test, the golden one of the tests, compiled in (report_text.h, made when the build is
// configured; the counts differ from run to run, the length never does).
#include <cstdio>
#include <string_view>

#include "report_text.h"

int main() {
  constexpr std::string_view report = golden_report;
  if (std::fwrite(report.data(), 1, report.size(), stdout) != report.size()) return 1;
  return std::fflush(stdout) == 0 ? 0 : 1;
}
