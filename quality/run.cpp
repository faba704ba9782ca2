/*
 * Pairs every test with every generator as a job, runs the jobs in child processes and gathers
 * their results into rows. A child runs run_job, which writes its statistics as text, and
 * parse_job reads that text back when the report is built. A job's index in jobs identifies it
 * throughout: in the start order, in the progress events and in the outcomes.
 */
#include "run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "plan.h"
#include "word_feed.h"
#include "workers.h"

namespace qorv::quality {
namespace {

struct Job {
  std::size_t test;  // index into the plan
  std::size_t generator;
};

std::string run_job(const BatteryTest& test, const Generator& generator) {
  // The seed depends on the test and its planned ntuple, not on the generator or the order of the
  // jobs, so results do not change with the number of processes.
  WordFeed feed(generator.bits, generator.start(run_seed(test.number, test.ntuple)));
  std::string out;
  char line[64];
  for (const Statistic& s : run_battery_test(test, feed)) {
    // 17 significant digits bring a double back unchanged. parse_job relies on this layout of
    // ntuple, space, p-value, one statistic to a line.
    std::snprintf(line, sizeof line, "%u %.17g\n", s.ntuple, s.p);
    out += line;
  }
  return out;
}

std::vector<Statistic> parse_job(const std::string& output) {
  std::vector<Statistic> statistics;
  std::istringstream in(output);
  // Read as text first because std::stod understands "nan", which extracting straight into a
  // double may refuse.
  std::string p;
  unsigned ntuple = 0;
  while (in >> ntuple >> p) statistics.push_back({ntuple, std::stod(p)});
  return statistics;
}

std::string minutes(double seconds) {
  char text[32];
  const auto whole = static_cast<long>(seconds);
  std::snprintf(text, sizeof text, "%ldm%02lds", whole / 60, whole % 60);
  return text;
}

std::string describe(const BatteryTest& test, const Generator& generator) {
  return generator.name + " " + battery_test_name(test.number) + " ntuple " +
         std::to_string(test.ntuple);
}

}  // namespace

Report run_quality(const std::vector<BatteryTest>& plan, const std::vector<Generator>& generators,
                   unsigned parallel, const Progress& progress) {
  std::vector<Job> jobs;
  for (std::size_t g = 0; g < generators.size(); ++g) {
    for (std::size_t t = 0; t < plan.size(); ++t) jobs.push_back({t, g});
  }
  // Only this list of indices is sorted. jobs stays as built, so outcomes[j] still belongs to
  // jobs[j].
  std::vector<std::size_t> order(jobs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // In the full plan test 17 (150 s) starts first for every generator, then test 203 at ntuple 32
  // (2.6 * 33 = 85.8 s). Being stable, the sort keeps equal estimates in the order of jobs.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return expected_seconds(plan[jobs[a].test]) > expected_seconds(plan[jobs[b].test]);
  });

  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  std::size_t finished = 0;
  TaskEvents events;
  if (progress) {
    events.started = [&](std::size_t j) {
      progress("start " + describe(plan[jobs[j].test], generators[jobs[j].generator]));
    };
    events.finished = [&](std::size_t j, const TaskOutcome& outcome) {
      char head[64];
      // Counts jobs as they end, not as they were started, giving for example "[3/55 0m07s] ".
      std::snprintf(head, sizeof head, "[%zu/%zu %s] ", ++finished, jobs.size(),
                    minutes(elapsed()).c_str());
      std::string line = head + describe(plan[jobs[j].test], generators[jobs[j].generator]);
      char tail[64];
      std::snprintf(tail, sizeof tail, ": %.1f s", outcome.seconds);
      line += outcome.ok ? std::string(tail) : ": broke, " + outcome.failure;
      progress(line);
    };
  }
  const std::vector<TaskOutcome> outcomes = run_in_children(
      order, parallel,
      [&](std::size_t j) { return run_job(plan[jobs[j].test], generators[jobs[j].generator]); },
      events);

  Report report;
  for (const Generator& g : generators) report.generators.push_back(g.name);
  report.parallel = parallel;
  for (std::size_t t = 0; t < plan.size(); ++t) {
    // The count comes from the battery's table and not from the outcomes, so a test has its rows
    // even if it broke on every generator.
    const unsigned count = battery_statistic_count(plan[t].number);
    const std::size_t first = report.rows.size();
    for (unsigned s = 0; s < count; ++s) {
      // Cells start with ok = false, and only a parsed statistic changes that. A job that broke or
      // reported too few statistics therefore shows as broken.
      report.rows.push_back({battery_statistic_name(plan[t].number, s), plan[t].ntuple,
                             std::vector<Cell>(generators.size())});
    }
    for (std::size_t j = 0; j < jobs.size(); ++j) {
      if (jobs[j].test != t || !outcomes[j].ok) continue;
      const std::vector<Statistic> statistics = parse_job(outcomes[j].output);
      for (unsigned s = 0; s < count && s < statistics.size(); ++s) {
        Row& row = report.rows[first + s];
        // Replaces the planned ntuple, which may be 0 for the default, with the one the battery
        // reports. If no job of the test succeeded, the planned one stays.
        row.ntuple = statistics[s].ntuple;
        row.cells[jobs[j].generator] = {true, statistics[s].p};
      }
    }
  }
  report.seconds = elapsed();
  return report;
}

}  // namespace qorv::quality
