// The (re)initialisation the procedures share over their process-wide engines, and the calling
// form of RAN1 and RAN3 over a buffer the engine fills, where that pays.
#pragma once

#include <array>
#include <cstddef>

#include <qorv/types.h>

namespace qorv::detail {

// Out of line, so that the per-call path does not save registers for the seeding loops. A seed
// that raises leaves the procedure uninitialised, whatever state it was in, so that the next call
// initialises again from its own seed rather than continue the old sequence.
template <class Engine>
[[gnu::noinline, gnu::cold]] void restart(Engine& engine, bool& initialised, Integer seed) {
  initialised = false;
  engine.seed(seed);
  initialised = true;
}

// Every bulk fill pays: the buffer is always used.
inline bool always() { return true; }

// The calling form of RAN1 and RAN3 over a buffer the engine fills in bulk: a call hands out the
// next value made ahead, and only every size-th call reaches the engine. Where buffers() says, on
// the first call, that the engine's bulk fill costs no less than its draws (a buffer then only
// adds the load and the refills), every call draws from the engine instead. A negative seed, or the
// first call of the process, (re)initialises the engine from the seed, which is then set to 1;
// otherwise the seed is not read. A seed that raises empties the buffer, which holds the old
// sequence.
//
// The procedure that calls draw starts on a 64-byte boundary: its path is then a few instructions
// in one fetch block wherever the linker places it. Where RAN1 fell 32 bytes past one, its call
// took 1.74 ns against 1.52 on this alignment (family 26, model 2).
template <class Engine, std::size_t size, bool (*buffers)() = always>
class BufferedProcedure {
 public:
  Real draw(Integer& seed) {
    const std::size_t i = next_;
    if (seed < 0 || i >= size) [[unlikely]]
      return seed >= 0 && i == unbuffered ? engine_() : refill(seed);
    next_ = i + 1;
    return buffer_[i];
  }

 private:
  static constexpr std::size_t unbuffered = size + 1;  // next_ where every call draws

  [[gnu::noinline, gnu::cold]] Real refill(Integer& seed) {
    if (seed < 0 || !initialised_) {
      next_ = size;
      restart(engine_, initialised_, seed);
      seed = 1;
    }
    if (!buffers()) {
      next_ = unbuffered;
      return engine_();
    }
    engine_.generate(buffer_.begin(), buffer_.end());
    next_ = 1;
    return buffer_[0];
  }

  std::size_t next_ = size;  // the buffer starts empty
  bool initialised_ = false;
  std::array<Real, size> buffer_{};
  Engine engine_;
};

}  // namespace qorv::detail
