// A long run's progress on standard error, while that is a terminal: one line, rewritten in place
// a few times a second and cleared at the end, so that a pipe or a log gets none of it and the
// terminal keeps only the program's own output.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace progress {

class Progress {
 public:
  // what names the run; total is the work that add() counts, in any unit (0 for show() alone).
  explicit Progress(std::string what, double total = 0)
      : what_(std::move(what)), total_(total), shown_(isatty(STDERR_FILENO) == 1) {
    if (total_ != 0) add(0);
  }
  ~Progress() { clear(); }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // n more units of the total done. Safe from any thread; cheap enough for every block of a
  // million draws, since the line is drawn only when it is due.
  void add(unsigned long long n) {
    const unsigned long long done = done_.fetch_add(n, std::memory_order_relaxed) + n;
    if (!shown_) return;
    const long long now = std::chrono::steady_clock::now().time_since_epoch().count();
    long long due = due_.load(std::memory_order_relaxed);
    if (now < due || !due_.compare_exchange_strong(due, now + interval)) return;
    char percent[16];
    std::snprintf(percent, sizeof percent, "%.0f%%", 100.0 * static_cast<double>(done) / total_);
    show(percent);
  }

  // Takes the line away, for a line of the program's own on the same terminal; the next add()
  // draws it again.
  void clear() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (width_ != 0) std::fprintf(stderr, "\r%*s\r", width_, "");
    width_ = 0;
    due_.store(0, std::memory_order_relaxed);
  }

  // Shows text after the run's name.
  void show(const std::string& text) {
    if (!shown_) return;
    // Within one terminal line, so that the carriage return goes back to its start.
    const std::string line = (what_ + ": " + text).substr(0, 79);
    const std::lock_guard<std::mutex> lock(mutex_);
    std::fprintf(stderr, "\r%-*s", width_, line.c_str());
    width_ = std::max(width_, static_cast<int>(line.size()));
  }

 private:
  static constexpr long long interval =
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::milliseconds(250))
          .count();

  const std::string what_;
  const double total_;
  const bool shown_;
  std::atomic<unsigned long long> done_{0};
  std::atomic<long long> due_{0};
  std::mutex mutex_;
  int width_ = 0;  // the longest line shown, which the next one must cover
};

}  // namespace progress
