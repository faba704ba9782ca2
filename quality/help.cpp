/*
 * Builds the --help text as one string, mixing fixed prose with two parts computed at run time.
 * The list of quick tests comes from quick_plan by way of test_list, which asks the battery for
 * each name, and the lines about the generators come from the entries passed in. Those parts
 * follow the code by themselves; ranges, seeds and exit statuses in the prose are literals and
 * have to be kept in step by hand.
 */
#include <string>

#include "battery.h"
#include "options.h"
#include "plan.h"

namespace qorv::quality {
namespace {

// One line per test: its name and whatever it runs with other than the battery's defaults.
std::string test_list(const std::vector<BatteryTest>& plan) {
  std::string list;
  for (const BatteryTest& t : plan) {
    // Fourteen spaces put the names two columns inside the option descriptions, which start at
    // column 12. The name lookup throws std::invalid_argument for a number the battery lacks, so a
    // bad plan entry makes the whole help text fail.
    std::string line = "              " + battery_test_name(t.number);
    // Zero means the battery's default and is left out. The plan entry {201, 2, 5000, 100} thus
    // adds ", ntuple 2, tsamples 5000, psamples 100" to its name, while {100} shows its name
    // alone.
    if (t.ntuple != 0) line += ", ntuple " + std::to_string(t.ntuple);
    if (t.tsamples != 0) line += ", tsamples " + std::to_string(t.tsamples);
    if (t.psamples != 0) line += ", psamples " + std::to_string(t.psamples);
    list += line + "\n";
  }
  return list;
}

}  // namespace

std::string help_text(const std::vector<Generator>& generators) {
  // The rate of one WEAK in a hundred follows from the thresholds quoted here: two tails of 0.005
  // hold 0.01 of a uniform p-value.
  std::string text =
      "Usage: qorv-quality --quick | --full | --help | --version  [--jobs N]\n"
      "\n"
      "Runs the dieharder battery of statistical tests on qorv's generators RAN1, RAN2 and RAN3,\n"
      "with std::mt19937 and std::minstd_rand beside them as yardsticks, and prints one table: a\n"
      "row per statistic the battery reports, a column per generator, each cell the final p-value\n"
      "and the battery's verdict on it: PASSED; WEAK, within 0.005 of 0 or of 1; FAILED, within\n"
      "0.000001 of 0 or of 1, or no p-value at all. The last row counts passed/weak/failed.\n"
      "A good generator still shows a WEAK about once in a hundred rows; repeated WEAK or any\n"
      "FAILED in the same test is the sign of a real defect. While standard error is a terminal,\n"
      "one line there shows the progress: each test as it starts and ends, with the count done "
      "and\n"
      "the time taken.\n"
      "\n"
      "  --quick   A subset of the battery with smaller samples, which takes seconds (it runs\n"
      "            in CI). These tests, at the battery's default sample size (tsamples) and\n"
      "            count (psamples) unless given:\n";
  text += test_list(quick_plan());
  // Unlike the quick list, these ntuple ranges are typed out, so a change to the add_ntuples calls
  // in full_plan needs the same change here.
  text +=
      "  --full    The battery's complete run, as its own all-tests mode does it: every test at\n"
      "            its default sample counts, rgb_bitdist at ntuple 1 to 12, rgb_minimum_distance\n"
      "            and rgb_permutations at 2 to 5, rgb_lagged_sum at lags 0 to 32. See\n"
      "            docs/quality.md for how long it takes.\n"
      "  --jobs N  At most N tests at once (default: one per processor the process may run on,\n"
      "            as its affinity mask says). Every test of every generator runs in a process\n"
      "            of its own: the battery keeps its settings in globals and RAN1, RAN2 and RAN3\n"
      "            keep one hidden state per process.\n"
      "  --help, -h\n"
      "            This text.\n"
      "  --version\n"
      "            The program's name and version.\n"
      "\n"
      "How a generator's output becomes the battery's input\n"
      "  Each generator is read as a stream of uniform integers of an exact width:\n";
  for (const Generator& g : generators) {
    std::string name = "    " + g.name;
    // Padding to 18 columns, the indent of 4 included, lines up the bit widths: "RAN1" gets 10
    // spaces after it and "minstd_rand" 3. resize also cuts, so a name longer than 14 characters
    // would lose its end.
    name.resize(18, ' ');
    text += name + std::to_string(g.bits) + " bits: " + g.feed + "\n";
  }
  // The seed formula in this part restates run_seed, where n is the ntuple from the plan, 0 if the
  // test runs at its default. Test 200 at ntuple 6 starts from 4711 + 200000 + 6 = 204717.
  text +=
      "  RAN2 has only 714025 distinct values (19.4 bits), RAN1 and RAN3 return binary32 floats,\n"
      "  whose fraction over [0.5, 1) has 24 bits (RAN3 works on 10^9 levels, about 30 bits, but\n"
      "  its float keeps 24 of them), minstd_rand has 2^31 - 2 values. Narrow values fed as if\n"
      "  they were 32 random bits would fail the bit-level tests for that reason alone.\n"
      "  The battery reads 32-bit words, and some of its tests look at fixed bits of each word\n"
      "  whatever width it is told, so narrow draws are widened: the bits of successive draws are\n"
      "  laid end to end (first draw first, most significant bit first) and cut into 32-bit\n"
      "  words, and the battery is told each word has 32 valid bits. A test that reads a real\n"
      "  number in [0, 1) gets one draw divided by 2^width. None of the battery's own generators\n"
      "  is used.\n"
      "\n"
      "Seeds\n"
      "  For the battery's test number d at ntuple n, every generator starts afresh from the seed\n"
      "  4711 + 1000 d + n (RAN1, RAN2 and RAN3 are called with its negative, which initialises\n"
      "  them), so each test reads a stream of its own and every run repeats exactly.\n"
      "\n"
      "Exit status: 0 when every test ran, whatever the verdicts; 1 when the run of a test broke\n"
      "(its cell says so) or the table could not be written; 2 for a bad command line.\n";
  return text;
}

}  // namespace qorv::quality
