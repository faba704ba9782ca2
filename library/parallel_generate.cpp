// The parallel fill: the range cut into slices, one per thread, each filled by a copy of the engine
// jumped to its slice's first draw, in pieces between which a failure elsewhere stops it.
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <qorv/engines.h>
#include <qorv/parallel.h>

namespace qorv {

unsigned usable_cpus() noexcept {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  if (sched_getaffinity(0, sizeof cpus, &cpus) == 0)
    return static_cast<unsigned>(std::max(CPU_COUNT(&cpus), 1));
  return std::max(1u, std::thread::hardware_concurrency());  // a mask wider than cpu_set_t
}

namespace detail {

namespace {

// A few milliseconds of the slower engine's fill: how soon a stop is seen.
constexpr std::size_t piece = std::size_t{1} << 20;
// How often the waiting caller calls the hook.
constexpr auto hook_interval = std::chrono::milliseconds(5);

// The first value of slice k of `count` over n values; k = count gives n. n * k / count, without
// overflow, so that the slices differ in length by one at most.
std::size_t slice_start(std::size_t n, std::size_t count, std::size_t k) {
  return n / count * k + n % count * k / count;
}

// What the threads share: the first failure, the stop it raises, and how many are still running.
class Split {
 public:
  explicit Split(unsigned running) : running_(running) {}

  bool stopped() const { return stop_.load(std::memory_order_relaxed); }

  // Called inside a catch block: keeps the first exception and stops the others.
  void fail() {
    const std::lock_guard lock(mutex_);
    if (!error_) error_ = std::current_exception();
    stop_.store(true, std::memory_order_relaxed);
  }

  void finished() {
    const std::lock_guard lock(mutex_);
    if (--running_ == 0) all_finished_.notify_all();
  }

  // Waits until every other thread has finished, calling hook every hook_interval meanwhile.
  void wait(const PieceHook* hook) {
    std::unique_lock lock(mutex_);
    while (running_ != 0) {
      if (hook == nullptr) {
        all_finished_.wait(lock, [this] { return running_ == 0; });
        break;
      }
      if (all_finished_.wait_for(lock, hook_interval, [this] { return running_ == 0; })) break;
      lock.unlock();
      try {
        hook->call(hook->context, 0);
      } catch (...) {
        fail();
      }
      lock.lock();
    }
  }

  void rethrow_failure() const {
    if (error_) std::rethrow_exception(error_);
  }

 private:
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable all_finished_;
  std::exception_ptr error_;
  unsigned running_;
};

// n values into out, over as many as workers threads, each filling its pieces by
// make(engine, first, last) from a copy of engine jumped to its slice.
// The workers' threads, each joined when they go out of scope, however the split ends (libc++ 14
// has no std::jthread).
class Joined : public std::vector<std::thread> {
 public:
  Joined() = default;
  Joined(const Joined&) = delete;
  Joined& operator=(const Joined&) = delete;
  ~Joined() {
    for (std::thread& thread : *this)
      if (thread.joinable()) thread.join();
  }
};

template <class Engine, class Value, class Make>
void fill(Engine& engine, Value* out, std::size_t n, unsigned workers, const PieceHook* hook,
          Make make) {
  if (workers == 0) throw std::invalid_argument("generate_parallel: no workers");
  const std::size_t count = std::clamp<std::size_t>(n / parallel_minimum, 1, workers);

  // Slice 0 is the caller's; the last one leaves its engine where the serial fill would.
  Engine last = engine;
  Split split(static_cast<unsigned>(count - 1));
  const auto fill_slice = [&](std::size_t k) {
    Engine mine = engine;
    const std::size_t begin = slice_start(n, count, k), end = slice_start(n, count, k + 1);
    mine.discard(begin);
    for (std::size_t at = begin; at < end && !split.stopped();) {
      if (hook != nullptr) hook->call(hook->context, static_cast<unsigned>(k));
      const std::size_t next = std::min(end, at + piece);
      make(mine, out + at, out + next);
      at = next;
    }
    if (k + 1 == count) last = mine;
  };

  {
    Joined threads;
    // On a thread that cannot be started, those started stop early and are joined on the way out.
    try {
      threads.reserve(count - 1);
      for (std::size_t k = 1; k < count; ++k)
        threads.emplace_back([&, k] {
          try {
            fill_slice(k);
          } catch (...) {
            split.fail();
          }
          split.finished();
        });
    } catch (...) {
      split.fail();
      throw;
    }
    try {
      fill_slice(0);
    } catch (...) {
      split.fail();
    }
    split.wait(hook);
  }
  split.rethrow_failure();
  engine = last;
}

template <class Engine>
void generate(Engine& engine, Real* first, Real* last) {
  engine.generate(first, last);
}

void generate_integers(Ran3& engine, Integer* first, Integer* last) {
  for (; first != last; ++first) *first = engine.next_integer();
}

}  // namespace

void generate_parallel(Ran1& engine, Real* out, std::size_t n, unsigned workers,
                       const PieceHook* hook) {
  fill(engine, out, n, workers, hook, generate<Ran1>);
}

void generate_parallel(Ran3& engine, Real* out, std::size_t n, unsigned workers,
                       const PieceHook* hook) {
  fill(engine, out, n, workers, hook, generate<Ran3>);
}

void generate_integers_parallel(Ran3& engine, Integer* out, std::size_t n, unsigned workers,
                                const PieceHook* hook) {
  fill(engine, out, n, workers, hook, generate_integers);
}

}  // namespace detail
}  // namespace qorv
