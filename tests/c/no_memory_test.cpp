// The C interface without memory: each call that allocates reports QORV_NO_MEMORY and leaves
// what it was given as it was; a restore, which does not allocate, still succeeds. The allocation
// is made to fail by this program's own operator new, which the library's calls reach too.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <qorv/qorv.h>

namespace {

// Raised only around the one call under test, so that the checks' own allocations still succeed.
bool fail_allocations = false;

void* allocate(std::size_t size, std::size_t alignment) {
  if (fail_allocations) throw std::bad_alloc();
  // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 20 bytes
  // at alignment 16 become (20 + 15) / 16 * 16 = 32.
  void* p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

int failures = 0;

void check(bool ok, const char* what) {
  if (!ok) {
    ++failures;
    std::fprintf(stderr, "failed: %s\n", what);
  }
}

// Runs call with every allocation failing, and returns its status.
template <class Call>
qorv_status without_memory(Call&& call) {
  // The reset below is reached only if call returns, so call must report failure by its status and
  // not by an exception.
  fail_allocations = true;
  const qorv_status status = call();
  fail_allocations = false;
  return status;
}

void engine_without_memory(const qorv_engine_type& f) {
  const char* const name = f.name;
  void* engine = nullptr;
  check(f.make(-9, &engine) == QORV_OK, name);
  void* made = engine;
  check(without_memory([&] { return f.make(-9, &made); }) == QORV_NO_MEMORY && made == nullptr,
        name);
  check(std::strcmp(qorv_last_message(), "out of memory") == 0, qorv_last_message());
  made = engine;
  check(without_memory([&] { return f.copy(engine, &made); }) == QORV_NO_MEMORY && made == nullptr,
        name);

  char line[QORV_STATE_LINE_MAX];
  std::size_t length = 0;
  check(f.state(engine, line, sizeof line, &length) == QORV_OK, name);
  char unwritten[QORV_STATE_LINE_MAX] = "untouched";
  check(without_memory([&] { return f.state(engine, unwritten, sizeof unwritten, &length); }) ==
                QORV_NO_MEMORY &&
            std::strcmp(unwritten, "untouched") == 0,
        name);
  void* other = nullptr;
  check(f.make(5, &other) == QORV_OK, name);
  // A restore reads the line where it lies: it needs no memory.
  check(!f.equal(other, engine), name);
  check(without_memory([&] { return f.restore(other, line); }) == QORV_OK && f.equal(other, engine),
        name);
  f.free(engine);
  f.free(other);
}

}  // namespace

// Both forms draw on aligned_alloc, whose memory free releases, so each delete below can make the
// same call.
void* operator new(std::size_t size) { return allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

int main() {
  for (const qorv_engine_type* const* type = qorv_engine_types(); *type != nullptr; ++type)
    engine_without_memory(**type);
  return failures == 0 ? 0 : 1;
}
