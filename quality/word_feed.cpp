/*
 * Cuts narrow draws into 32-bit words through a bit buffer that carries leftovers between calls; a
 * real bypasses the buffer and takes a fresh draw.
 */
#include "word_feed.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace qorv::quality {

WordFeed::WordFeed(unsigned bits, Draw draw) : bits_(bits), draw_(std::move(draw)) {
  if (bits_ < 1 || bits_ > 32) throw std::invalid_argument("draw width must be 1 to 32 bits");
}

std::uint32_t WordFeed::word() {
  // pending_bits_ < 32 before each shift, so at most 63 bits are ever held.
  while (pending_bits_ < 32) {
    // A draw must be below 2^bits_, or the OR would alter bits already held.
    pending_ = (pending_ << bits_) | draw_();
    pending_bits_ += bits_;
  }
  // With 5-bit draws, seven give 35 bits: the oldest 32 go out and 3 wait.
  pending_bits_ -= 32;
  const auto result = static_cast<std::uint32_t>(pending_ >> pending_bits_);
  pending_ &= (std::uint64_t{1} << pending_bits_) - 1;
  return result;
}

double WordFeed::real() {
  return std::ldexp(static_cast<double>(draw_()), -static_cast<int>(bits_));
}

}  // namespace qorv::quality
