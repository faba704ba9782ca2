// The generators qorv-quality tests, each seen as a stream of uniform integers of a known width.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qorv::quality {

// Each call returns a uniform integer in 0 .. 2^bits - 1 (bits of the Generator it came from).
using Draw = std::function<std::uint32_t()>;

struct Generator {
  std::string name;
  unsigned bits;  // 1 .. 32: how many bits of each draw are random
  // A fresh stream, started from seed (a positive number; see run_seed).
  std::function<Draw(std::int32_t seed)> start;
  // How one call of the generator becomes a draw, for the help text.
  std::string feed;
};

// RAN1, RAN2, RAN3, and std::mt19937 and std::minstd_rand as yardsticks.
std::vector<Generator> standard_generators();

// The seed every generator is started from for one test of the battery: the base seed 4711 plus
// 1000 times the test's number plus its ntuple, so that each test sees a stream of its own and a
// rerun of any one test repeats it exactly. RAN1, RAN2 and RAN3 are called with its negative, which
// initialises them.
inline constexpr std::int32_t base_seed = 4711;
constexpr std::int32_t run_seed(int test_number, unsigned ntuple) {
  return base_seed + 1000 * test_number + static_cast<std::int32_t>(ntuple);
}

}  // namespace qorv::quality
