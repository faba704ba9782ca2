// A preloaded allocator that fails on request, to see how a program behaves without memory.
//
//   QORV_FAIL_ALLOCATION=N   the N-th allocation fails (counting from 1), the others succeed
//   QORV_FAIL_FROM=N         the N-th allocation and every one after it fail
//   QORV_ALLOCATIONS=PATH    at exit, writes the number of allocations made to PATH
//
// Every allocating entry point counts once per call; free is passed through. The real functions
// are found with dlsym, which may itself allocate: those calls are served from a small static
// arena, never fail and do not count.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using Malloc = void* (*)(std::size_t);
using Calloc = void* (*)(std::size_t, std::size_t);
using Realloc = void* (*)(void*, std::size_t);
using Free = void (*)(void*);
using Memalign = void* (*)(std::size_t, std::size_t);
using PosixMemalign = int (*)(void**, std::size_t, std::size_t);

Malloc real_malloc;
Calloc real_calloc;
Realloc real_realloc;
Free real_free;
Memalign real_memalign;
Memalign real_aligned_alloc;
PosixMemalign real_posix_memalign;

alignas(std::max_align_t) unsigned char arena[4096];
std::size_t arena_used = 0;
bool resolving = false;

bool in_arena(const void* p) {
  const auto* byte = static_cast<const unsigned char*>(p);
  return byte >= arena && byte < arena + sizeof arena;
}

void* from_arena(std::size_t size) {
  const std::size_t rounded =
      (size + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
  if (rounded > sizeof arena - arena_used) return nullptr;
  void* p = arena + arena_used;
  arena_used += rounded;
  return p;
}

unsigned long long number_from(const char* name) {
  const char* text = std::getenv(name);
  return text == nullptr ? 0 : std::strtoull(text, nullptr, 10);
}

unsigned long long fail_one = 0, fail_from = 0, made = 0;

void resolve() {
  if (real_malloc != nullptr || resolving) return;
  resolving = true;
  real_malloc = reinterpret_cast<Malloc>(dlsym(RTLD_NEXT, "malloc"));
  real_calloc = reinterpret_cast<Calloc>(dlsym(RTLD_NEXT, "calloc"));
  real_realloc = reinterpret_cast<Realloc>(dlsym(RTLD_NEXT, "realloc"));
  real_free = reinterpret_cast<Free>(dlsym(RTLD_NEXT, "free"));
  real_memalign = reinterpret_cast<Memalign>(dlsym(RTLD_NEXT, "memalign"));
  real_aligned_alloc = reinterpret_cast<Memalign>(dlsym(RTLD_NEXT, "aligned_alloc"));
  real_posix_memalign = reinterpret_cast<PosixMemalign>(dlsym(RTLD_NEXT, "posix_memalign"));
  fail_one = number_from("QORV_FAIL_ALLOCATION");
  fail_from = number_from("QORV_FAIL_FROM");
  resolving = false;
}

// Counts one allocation and says whether it is to fail.
bool fails() {
  ++made;
  if (made == fail_one || (fail_from != 0 && made >= fail_from)) {
    errno = ENOMEM;
    return true;
  }
  return false;
}

__attribute__((destructor)) void write_count() {
  const char* path = std::getenv("QORV_ALLOCATIONS");
  if (path == nullptr) return;
  char digits[24];
  std::size_t n = sizeof digits;
  unsigned long long value = made;
  do {
    digits[--n] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  if (write(fd, digits + n, sizeof digits - n) < 0) {
    // Nothing to do: the count is simply missing.
  }
  close(fd);
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
  resolve();
  if (resolving) return from_arena(size);
  return fails() ? nullptr : real_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
  resolve();
  if (resolving) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    return from_arena(count * size);  // the arena starts zeroed and is never reused
  }
  return fails() ? nullptr : real_calloc(count, size);
}

void* realloc(void* p, std::size_t size) {
  resolve();
  if (in_arena(p)) {
    void* moved = malloc(size);
    const auto left =
        static_cast<std::size_t>(arena + sizeof arena - static_cast<unsigned char*>(p));
    if (moved != nullptr) std::memcpy(moved, p, size < left ? size : left);
    return moved;
  }
  return fails() ? nullptr : real_realloc(p, size);
}

void free(void* p) {
  if (p == nullptr || in_arena(p)) return;
  resolve();
  real_free(p);
}

void* memalign(std::size_t alignment, std::size_t size) {
  resolve();
  return fails() ? nullptr : real_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  resolve();
  return fails() ? nullptr : real_aligned_alloc(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  resolve();
  return fails() ? ENOMEM : real_posix_memalign(out, alignment, size);
}

}  // extern "C"
