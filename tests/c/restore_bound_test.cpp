// The C restore reads no further than the longest line, its newline and one character more: a
// text with no null before an unreadable page is refused, where reading it to its end would fault.
// A line with its newline and null just before that page is still read.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

#include <qorv/qorv.h>

namespace {

int failures = 0;

void check(bool ok, const char* what) {
  if (!ok) {
    ++failures;
    std::fprintf(stderr, "failed: %s\n", what);
  }
}

// Readable memory ending where an unreadable page begins.
class Guarded {
 public:
  Guarded() {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    size_ = (QORV_STATE_LINE_MAX + 2 + page - 1) / page * page + page;
    void* mapped = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return;
    base_ = static_cast<char*>(mapped);
    end_ = base_ + size_ - page;
    if (mprotect(end_, page, PROT_NONE) != 0) end_ = nullptr;
  }
  ~Guarded() {
    if (base_ != nullptr) munmap(base_, size_);
  }
  Guarded(const Guarded&) = delete;
  Guarded& operator=(const Guarded&) = delete;

  // The last n readable bytes, or null if the mapping failed.
  char* last(std::size_t n) const { return end_ != nullptr ? end_ - n : nullptr; }

 private:
  char* base_ = nullptr;
  char* end_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace

int main() {
  const Guarded memory;
  char* const unterminated = memory.last(QORV_STATE_LINE_MAX + 2);
  if (unterminated == nullptr) {
    std::fprintf(stderr, "no guarded memory\n");
    return 1;
  }
  qorv_ran3_engine *engine = nullptr, *saved = nullptr;
  check(qorv_ran3_new(-5, &engine) == QORV_OK && qorv_ran3_new(-6, &saved) == QORV_OK, "new");

  std::memset(unterminated, '7', QORV_STATE_LINE_MAX + 2);
  check(qorv_ran3_restore(engine, unterminated) == QORV_BAD_STATE, "a text with no null");

  char line[QORV_STATE_LINE_MAX];
  std::size_t length = 0;
  check(qorv_ran3_state(saved, line, sizeof line, &length) == QORV_OK, "state");
  char* const at_the_end = memory.last(length + 2);
  std::memcpy(at_the_end, line, length);
  std::memcpy(at_the_end + length, "\n", 2);
  check(qorv_ran3_restore(engine, at_the_end) == QORV_OK && qorv_ran3_equal(engine, saved),
        "a line that ends just before the page");

  qorv_ran3_free(engine);
  qorv_ran3_free(saved);
  return failures == 0 ? 0 : 1;
}
