// The parallel fill's out-of-line half: the split over threads, compiled into the library, so that
// a program including <qorv/parallel.h> needs no thread code of its own.
#pragma once

#include <cstddef>

#include <qorv/detail/export.h>
#include <qorv/types.h>

namespace qorv {

class Ran1;
class Ran3;

namespace detail {

// call(context, slice), made by each thread before each piece of its slice, with the slice's
// number (the caller's is 0), and by the caller every few milliseconds while it waits for the
// others. An exception it throws stops every thread at its next piece and reaches the caller.
// Python polls for signals through it; the tests inject a failure.
struct PieceHook {
  void (*call)(void* context, unsigned slice);
  void* context;
};

// hook may be null.
QORV_API void generate_parallel(Ran1& engine, Real* out, std::size_t n, unsigned workers,
                                const PieceHook* hook);
QORV_API void generate_parallel(Ran3& engine, Real* out, std::size_t n, unsigned workers,
                                const PieceHook* hook);
// The integers of as many next_integer() calls, for Python's random_raw.
QORV_API void generate_integers_parallel(Ran3& engine, Integer* out, std::size_t n,
                                         unsigned workers, const PieceHook* hook);

}  // namespace detail
}  // namespace qorv
