// FMOMENT's results are the caller's variables, and the routine keeps its running sums in them and
// reads them back, so a caller who passes one variable for two results sees every read and write
// in the algorithm's order. These tests run every way of sharing the six results among the
// caller's variables against a model that performs those reads and writes one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <qorv/library.h>
#include <qorv/qorv.h>

namespace qorv {
namespace {

enum Result { mean, avgdev, stddev, variance, skewness, kurtosis };
constexpr int results = 6;

// Which of the caller's variables holds each result: result r is variable of[r].
using Sharing = std::array<int, results>;
using Variables = std::array<Real, results>;

// Every partition of the six results, each once: of[0] = 0, and each of[r] at most one more than
// the largest before it.
std::vector<Sharing> every_sharing() {
  std::vector<Sharing> all;
  Sharing of{};
  const std::function<void(int, int)> extend = [&](int r, int largest) {
    if (r == results) {
      all.push_back(of);
      return;
    }
    for (int v = 0; v <= largest + 1; ++v) {
      of[r] = v;
      extend(r + 1, std::max(largest, v));
    }
  };
  extend(1, 0);
  return all;
}

std::string text(const Sharing& of) {
  static const char* const names[] = {"mean",     "avgdev",   "stddev",
                                      "variance", "skewness", "kurtosis"};
  std::string groups;
  for (int v = 0; v < results; ++v) {
    const char* separator = groups.empty() ? "" : ", ";
    for (int r = 0; r < results; ++r) {
      if (of[r] != v) continue;
      groups.append(separator).append(names[r]);
      separator = "=";
    }
  }
  return groups;
}

// The routine's statements in their order, each reading and writing the caller's variable that
// the sharing names; s, d and p are its own. An empty array gives NaN for all six.
Variables model(const std::vector<Real>& data, const Sharing& of, Variables v) {
  const auto at = [&](Result r) -> Real& { return v[of[r]]; };
  const auto n = static_cast<Real>(data.size());  // exact for these sizes
  if (data.empty()) {
    for (int r = 0; r < results; ++r) at(Result(r)) = std::numeric_limits<Real>::quiet_NaN();
    return v;
  }
  Real s = 0;
  for (const Real x : data) s = s + x;
  at(mean) = s / n;
  at(avgdev) = 0;
  at(variance) = 0;
  at(skewness) = 0;
  at(kurtosis) = 0;
  for (const Real x : data) {
    const Real d = x - at(mean);
    at(avgdev) = std::fabs(d) + at(avgdev);
    Real p = d * d;
    at(variance) = at(variance) + p;
    p = p * d;
    at(skewness) = at(skewness) + p;
    p = p * d;
    at(kurtosis) = at(kurtosis) + p;
  }
  at(avgdev) = at(avgdev) / n;
  at(variance) = at(variance) / (n - 1);
  at(stddev) = std::sqrt(at(variance));
  if (at(variance) == 0) {
    at(skewness) = 0;
    at(kurtosis) = 0;
  } else {
    const double wide_n = n;
    at(skewness) =
        static_cast<Real>(at(skewness) / (double{at(stddev)} * at(stddev) * at(stddev) * wide_n));
    at(kurtosis) =
        static_cast<Real>(at(kurtosis) / (double{at(variance)} * at(variance) * wide_n) - 3.0);
  }
  return v;
}

// What the caller's variables held before the call, each different, so that a read of one not yet
// written shows.
constexpr Variables before{101, 102, 103, 104, 105, 106};

void expect_same_bits(const Variables& got, const Variables& expected) {
  for (int v = 0; v < results; ++v) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got[v]), std::bit_cast<std::uint32_t>(expected[v]))
        << "variable " << v << ": " << got[v] << " instead of " << expected[v];
  }
}

// The entry points that take the results by reference or pointer, so that the caller can share
// them.
struct EntryPoint {
  const char* name;
  void (*call)(const RealArray&, const Sharing&, Variables&);
};

const EntryPoint entry_points[] = {
    {"FMOMENT",
     [](const RealArray& data, const Sharing& of, Variables& v) {
       FMOMENT(data, v[of[0]], v[of[1]], v[of[2]], v[of[3]], v[of[4]], v[of[5]]);
     }},
    {"qorv_fmoment_status",
     [](const RealArray& data, const Sharing& of, Variables& v) {
       ASSERT_EQ(qorv_fmoment_status(data.first, data.lower, data.extent, data.stride, &v[of[0]],
                                     &v[of[1]], &v[of[2]], &v[of[3]], &v[of[4]], &v[of[5]]),
                 QORV_OK);
     }},
};

TEST(FmomentSharedResults, TheEnumerationHasEveryPartitionOfSixResults) {
  EXPECT_EQ(every_sharing().size(), 203u);  // the Bell number of six
}

TEST(FmomentSharedResults, EverySharingSeesTheReadsAndWritesInOrder) {
  struct DataSet {
    const char* name;
    std::vector<Real> values;
  };
  const DataSet data_sets[] = {
      {"the report's five", {3.5f, -6.0f, 4.2f, 0.0f, 1.4f}},
      {"two", {1.0f, 2.0f}},
      {"ten tenths, a variance of rounding noise", std::vector<Real>(10, 0.1f)},
      {"equal values, no spread", std::vector<Real>(5, 2.0f)},
      {"one element, a variance of 0 / 0", {4.0f}},
      {"empty", {}},
  };
  for (const EntryPoint& entry : entry_points) {
    for (const DataSet& data : data_sets) {
      for (const Sharing& of : every_sharing()) {
        SCOPED_TRACE(std::string(entry.name) + ", " + data.name + ": " + text(of));
        Variables v = before;
        entry.call({data.values.data(), -3, static_cast<Integer>(data.values.size())}, of, v);
        expect_same_bits(v, model(data.values, of, before));
      }
    }
  }
}

// A rejected call writes nothing through C++, and NaN to every result through C, whatever the
// sharing.
TEST(FmomentSharedResults, RejectedBoundsAreRejectedWhateverTheSharing) {
  const std::array<Real, 5> data{3.5f, -6.0f, 4.2f, 0.0f, 1.4f};
  const RealArray rejected[] = {
      {data.data(), 1, -1},               // a negative extent
      {data.data(), 2147483647 - 4, 5},   // the last loop increment leaves the range
      {data.data(), -2147483647 - 1, 0},  // extent - 1 + lower leaves the range
  };
  const auto nan = std::numeric_limits<Real>::quiet_NaN();
  for (const RealArray& bounds : rejected) {
    for (const Sharing& of : every_sharing()) {
      SCOPED_TRACE(std::to_string(bounds.lower) + " " + std::to_string(bounds.extent) + ": " +
                   text(of));
      Variables v = before;
      EXPECT_ANY_THROW(FMOMENT(bounds, v[of[0]], v[of[1]], v[of[2]], v[of[3]], v[of[4]], v[of[5]]));
      expect_same_bits(v, before);

      EXPECT_NE(
          qorv_fmoment_status(bounds.first, bounds.lower, bounds.extent, bounds.stride, &v[of[0]],
                              &v[of[1]], &v[of[2]], &v[of[3]], &v[of[4]], &v[of[5]]),
          QORV_OK);
      Variables expected = before;
      for (const int used : of) expected[used] = nan;
      expect_same_bits(v, expected);
    }
  }
}

}  // namespace
}  // namespace qorv
