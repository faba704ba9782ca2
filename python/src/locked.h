// An engine with its lock and its origin, the C++ side of a qorv.Ran1, Ran2 or Ran3.
//
// The lock discipline, which makes a deadlock with the GIL impossible: a thread that holds the GIL
// never blocks on an engine's lock. Work under the GIL only tries the lock, and when another thread
// holds it, releases the GIL before waiting. Long work holds the lock with the GIL released, and
// takes the GIL back only to let Python handle signals, which may run a handler that uses the same
// engine: that call is refused, since the lock is already this thread's.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include <pybind11/pybind11.h>

#include <qorv/engines.h>

#include "bindings.h"

namespace qorv::python {

// Draws counted past 2^64, which a few discards reach.
__extension__ typedef unsigned __int128 DrawCount;

// Where an engine's draws are counted from: a seed, or a saved state (no seed).
struct Origin {
  std::optional<Integer> seed;
  DrawCount draws = 0;
};

// The most values long work makes between two polls for signals: a few milliseconds of the slowest
// draws.
inline constexpr unsigned long long poll_interval = 1ULL << 20;

// Runs step(done, count) over [0, n) in pieces of at most poll_interval, polling for signals
// between them.
template <class Count, class Step>
void in_pieces(Count n, Step&& step) {
  for (Count done = 0; done < n;) {
    const Count count = std::min<Count>(n - done, poll_interval);
    step(done, count);
    done += count;
    if (done < n) poll_signals();
  }
}

template <class Engine>
class Locked {
 public:
  Locked(const Engine& engine, Origin origin) : engine_(engine), origin_(origin) {}

  // Runs work(engine, origin) under the lock, keeping the GIL where the lock is free.
  template <class Work>
  decltype(auto) with_gil(Work&& work) {
    return locked_with_gil([&]() -> decltype(auto) { return work(engine_, origin_); });
  }

  // Runs work(engine, origin) under the lock with the GIL released, on a copy that replaces the
  // engine only when work returns: work that a signal interrupts leaves the engine as it was.
  template <class Work>
  void long_work(Work&& work) {
    const py::gil_scoped_release release;
    const Held held(*this);
    Engine engine = engine_;
    Origin origin = origin_;
    work(engine, origin);
    engine_ = engine;
    origin_ = origin;
  }

  // Either, by the size of the work.
  template <class Work>
  void sized(unsigned long long n, Work&& work) {
    if (n < gil_release_threshold)
      with_gil(std::forward<Work>(work));
    else
      long_work(std::forward<Work>(work));
  }

  std::pair<Engine, Origin> snapshot() const {
    return locked_with_gil([this] { return std::pair{engine_, origin_}; });
  }

 private:
  // The lock, held by this thread while it lives.
  class Held {
   public:
    // Where wait is false, only tries: then check whether it was taken.
    explicit Held(const Locked& locked, bool wait = true) : locked_(locked) {
      const unsigned long me = PyThread_get_thread_ident();
      if (!locked_.mutex_.try_lock()) {
        if (!wait) return;
        if (locked_.owner_.load(std::memory_order_relaxed) == me) refuse_reentry();
        locked_.mutex_.lock();
      }
      locked_.owner_.store(me, std::memory_order_relaxed);
      taken_ = true;
    }
    ~Held() {
      if (!taken_) return;
      locked_.owner_.store(0, std::memory_order_relaxed);
      locked_.mutex_.unlock();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    bool taken() const { return taken_; }

   private:
    const Locked& locked_;
    bool taken_ = false;
  };

  [[noreturn]] static void refuse_reentry() {
    throw std::runtime_error(
        "this engine is in the middle of a call on this thread (a signal handler used it)");
  }

  template <class Work>
  decltype(auto) locked_with_gil(Work&& work) const {
    {
      const Held held(*this, false);
      if (held.taken()) return work();
    }
    if (owner_.load(std::memory_order_relaxed) == PyThread_get_thread_ident()) refuse_reentry();
    const py::gil_scoped_release release;
    const Held held(*this);
    return work();
  }

  Engine engine_;
  Origin origin_;
  mutable std::mutex mutex_;
  mutable std::atomic<unsigned long> owner_{0};  // the thread that holds the lock, or 0
};

}  // namespace qorv::python
