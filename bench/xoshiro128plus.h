// xoshiro128+, the 32-bit member of the xoshiro family, as a yardstick beside the library's
// generators: four words of state, a handful of shifts and exclusive ors per value.
#pragma once

#include <bit>
#include <cstdint>

namespace bench {

class Xoshiro128Plus {
 public:
  using result_type = std::uint32_t;

  // The four words from one 64-bit seed through splitmix64, so that none is zero.
  explicit Xoshiro128Plus(std::uint64_t seed) {
    const auto next = [&seed] {
      std::uint64_t z = (seed += 0x9e3779b97f4a7c15u);
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
      return z ^ (z >> 31);
    };
    const std::uint64_t low = next(), high = next();
    s0_ = static_cast<std::uint32_t>(low);
    s1_ = static_cast<std::uint32_t>(low >> 32);
    s2_ = static_cast<std::uint32_t>(high);
    s3_ = static_cast<std::uint32_t>(high >> 32);
  }

  std::uint32_t operator()() {
    const std::uint32_t result = s0_ + s3_;
    const std::uint32_t t = s1_ << 9;
    s2_ ^= s0_;
    s3_ ^= s1_;
    s1_ ^= s2_;
    s0_ ^= s3_;
    s2_ ^= t;
    s3_ = std::rotl(s3_, 11);
    return result;
  }

 private:
  // Each word on a 16-byte boundary of its own: packed together, the compiler merges their four
  // stores into one vector store, from which the next value's four loads forward slowly (the
  // yardstick's time per value in bench/generators.cpp shows it).
  alignas(16) std::uint32_t s0_;
  alignas(16) std::uint32_t s1_;
  alignas(16) std::uint32_t s2_;
  alignas(16) std::uint32_t s3_;
};

}  // namespace bench
