// Turns a generator's draws of a few bits into what the battery reads: 32-bit words and reals.
#pragma once

#include <cstdint>

#include "generators.h"

namespace qorv::quality {

// The battery's tests read 32-bit words, and not all of them honour a narrower declared width
// (OPSO reads bits 0 to 19 of every word and OQSO bits 0 to 29; operm5, runs and permutations
// compare whole words), so narrow draws are widened here: the draws' bits are laid end to end,
// first draw first, most significant bit first, and cut into words. Every bit of every draw is
// used once, and each word holds 32 uniform bits exactly when the draws are uniform. A real is one
// draw over 2^bits.
class WordFeed {
 public:
  WordFeed(unsigned bits, Draw draw);

  std::uint32_t word();
  double real();

 private:
  unsigned bits_;
  Draw draw_;
  std::uint64_t pending_ = 0;  // the low pending_bits_ bits not yet delivered
  unsigned pending_bits_ = 0;
};

}  // namespace qorv::quality
