#include "battery.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "battery_abi.h"

namespace qorv::quality {
namespace {

Dtest* find_test(int number) {
  static const bool loaded = [] {
    dieharder_test_types();
    return true;
  }();
  (void)loaded;
  if (number < 0 || number >= battery_max_tests || dh_test_types[number] == nullptr) {
    throw std::invalid_argument("the battery has no test " + std::to_string(number));
  }
  return dh_test_types[number];
}

// The battery's generator interface: a gsl_rng_type whose state points at the feed. The battery
// calls these from C, so nothing may propagate out of them: a failing draw ends the process.
struct FeedState {
  WordFeed* feed;
};

void no_reseed(void*, unsigned long) {}

template <typename Result>
Result or_die(Result (WordFeed::*next)(), void* state) noexcept {
  try {
    return (static_cast<FeedState*>(state)->feed->*next)();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qorv-quality: generator failed: %s\n", error.what());
    std::_Exit(3);
  }
}

unsigned long feed_word(void* state) { return or_die(&WordFeed::word, state); }
double feed_real(void* state) { return or_die(&WordFeed::real, state); }

constexpr unsigned long word_max = 0xFFFFFFFFUL;
const gsl_rng_type feed_type = {"qorv feed", word_max,  0,        sizeof(FeedState),
                                no_reseed,   feed_word, feed_real};

}  // namespace

std::string battery_test_name(int number) { return find_test(number)->sname; }

unsigned battery_statistic_count(int number) { return find_test(number)->nkps; }

std::string battery_statistic_name(int number, unsigned index) {
  std::string name = battery_test_name(number);
  // m = 1 and 2 report the first difference alone, then each m both, the first difference first
  // (independent biased bits, which make only the first large, tell them apart: see the tests).
  constexpr int sts_serial = 102;
  if (number == sts_serial) name += index < 2 || index % 2 == 0 ? ":diff1" : ":diff2";
  return name;
}

std::vector<Statistic> run_battery_test(const BatteryTest& test, WordFeed& feed) {
  Dtest* dtest = find_test(test.number);

  gsl_rng* generator = gsl_rng_alloc(&feed_type);
  if (generator == nullptr) throw std::bad_alloc();
  static_cast<FeedState*>(generator->state)->feed = &feed;
  // The feed delivers full 32-bit words, so the battery is told 32 valid bits.
  rng = generator;
  random_max = rmax = rmax_mask = static_cast<unsigned>(word_max);
  rmax_bits = 32;
  ntuple = test.ntuple;
  tsamples = test.tsamples;
  psamples = test.psamples;
  kspi = 0;

  Test** runs = create_test(dtest, test.tsamples, test.psamples);
  std_test(dtest, runs);
  std::vector<Statistic> statistics;
  for (unsigned i = 0; i < dtest->nkps; ++i)
    statistics.push_back({runs[i]->ntuple, runs[i]->ks_pvalue});
  destroy_test(dtest, runs);

  rng = nullptr;
  gsl_rng_free(generator);
  return statistics;
}

}  // namespace qorv::quality
