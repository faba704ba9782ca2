#include "test.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

#include <qorv/detail/checked.h>
#include <qorv/detail/raise.h>

#include "doc.h"
#include "print_stream.h"
#include "time_of_day.h"

namespace qorv::driver {
namespace {

namespace checked = qorv::detail::checked;

constexpr int draws = 1000;

// The bin a draw falls in: floor(x * 10) in single precision. 1.0, which two of the generators
// can return, is the upper edge of the top bin and counts there.
std::size_t bin_of(Real x) {
  const Real t = x * Real{10};
  if (!(t >= 0 && t <= 10)) {  // NaN too
    char text[96];
    const int length = std::snprintf(text, sizeof text, "subscript range: draw %f outside [0, 1]",
                                     static_cast<double>(x));
    qorv::detail::raise_subscript_range(
        {text, std::min(static_cast<std::size_t>(length), sizeof text - 1)});
  }
  const auto f = static_cast<std::size_t>(t);  // truncation is the floor for t >= 0
  return f == 10 ? 9 : f;
}

}  // namespace

Integer seed_from_time_of_day(std::string_view t) {
  if (t.size() != 9 || t.find_first_not_of("0123456789") != std::string_view::npos) {
    throw std::invalid_argument("time of day: expected nine digits, got \"" + std::string(t) + '"');
  }
  // mmm SS MM HH, read as one decimal number: at most 999595923, well inside Integer.
  constexpr std::size_t order[] = {6, 7, 8, 4, 5, 2, 3, 0, 1};
  Integer seed = 0;
  for (const std::size_t i : order) seed = seed * 10 + (t[i] - '0');
  return seed;
}

void TEST_MOMENT() {
  // The bounds travel with the array: FMOMENT reads elements -10 .. -6.
  constexpr Integer lower = -10;
  const std::array<Real, 5> data{3.5f, -6.0f, 4.2f, 0.0f, 1.4f};
  Real mean, avgdev, stddev, variance, skewness, kurtosis;
  SYSPRINT.put("Testing MOMENT");
  FMOMENT({data.data(), lower, static_cast<Integer>(data.size())}, mean, avgdev, stddev, variance,
          skewness, kurtosis);
  constexpr int width = 28, digits = 16;
  SYSPRINT.put("N:        ", edit_F(static_cast<Integer>(data.size()), width));
  SYSPRINT.put("Mean:     ", edit_E(mean, width, digits));
  SYSPRINT.put("Avg Dev:  ", edit_E(avgdev, width, digits));
  SYSPRINT.put("Std Dev:  ", edit_E(stddev, width, digits));
  SYSPRINT.put("Variance: ", edit_E(variance, width, digits));
  SYSPRINT.put("Skewness: ", edit_E(skewness, width, digits));
  SYSPRINT.put("Kurtosis: ", edit_E(kurtosis, width, digits));
  SYSPRINT.put();
}

void TEST_RAN(GeneratorEntry generator, std::string_view name) {
  std::array<Integer, 10> counts{};
  Integer seed = seed_from_time_of_day(TIME_OF_DAY());
  SYSPRINT.put("Testing ", name);
  for (Integer i = 1; i <= draws; i = checked::add(i, 1)) {
    Integer& count = counts[bin_of(generator(seed))];
    count = checked::add(count, 1);
  }
  SYSPRINT.put("Distribution of results:");
  for (Integer i = 0; i <= 9; i = checked::add(i, 1)) {
    const char digit[] = {static_cast<char>('0' + i), '\0'};
    SYSPRINT.put(edit_A1(digit), edit_X1(), edit_P_count(counts[static_cast<std::size_t>(i)]));
  }
  SYSPRINT.put();
}

void TEST() {
  DOC();
  SYSPRINT.open(stdout_append);
  SYSPRINT.put("\"Ostravimbelquarde\" test program");
  SYSPRINT.put();
  TEST_MOMENT();
  TEST_RAN(RAN1, "RAN1");
  TEST_RAN(RAN2, "RAN2");
  TEST_RAN(RAN3, "RAN3");
  SYSPRINT.close();
}

}  // namespace qorv::driver
