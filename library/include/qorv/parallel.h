/// \file
/// \brief The parallel fill of Ran1 and Ran3: one stream split over threads, equal bit for bit to
/// the serial fill whatever the number of threads.
///
/// generate_parallel(engine, first, last, workers) fills [first, last) with what
/// engine.generate(first, last) would, and leaves the engine where that would: the same values and
/// the same final state for every number of workers, every length and every alignment of the
/// range. The range is cut into one slice per worker; each worker copies the engine, jumps the copy
/// to its slice's first draw with discard and generates the slice, the calling thread taking the
/// first slice itself. Only the engines whose discard jumps offer it: Ran2, whose discard draws its
/// way, does not compile with it.
///
/// \code
/// qorv::Ran3 engine(-7);
/// std::vector<float> x(100'000'000);
/// qorv::generate_parallel(engine, x.begin(), x.end(), qorv::usable_cpus());
/// \endcode
///
/// Threads pay only for long slices: no slice is made shorter than parallel_minimum (about a
/// million values), so a range shorter than twice that is filled serially on the calling thread,
/// and a long one by min(workers, length / parallel_minimum) threads.
///
/// When a thread fails (it cannot be started, or an exception leaves a worker), every worker stops
/// at its next piece of a million values or so, all are joined, and the first exception reaches the
/// caller: the engine is then as it was before the call, and the range's contents are unspecified.
/// The serial fill has no failure of its own on any state the engine accepts.
#pragma once

#include <qorv/detail/cxx20.h>  // first: it stops an older standard at once

#include <concepts>
#include <cstddef>
#include <memory>
#include <span>
#include <stdexcept>

#include <qorv/detail/export.h>
#include <qorv/detail/parallel_fill.h>
#include <qorv/engines.h>
#include <qorv/types.h>

namespace qorv {

namespace detail {

// The engines whose discard jumps, which alone make a parallel fill.
template <class Engine>
concept Jumping = std::same_as<Engine, Ran1> || std::same_as<Engine, Ran3>;

}  // namespace detail

/// The shortest slice a worker is given: starting a thread and jumping its engine cost tens of
/// microseconds, which a shorter slice does not repay. bench/parallel.cpp times a fill split in
/// two against the serial fill (split/...); this is the shortest slice at which the split was
/// faster for both engines, Ran3, the faster fill, setting it (bench/compare prints the ratio at
/// it).
inline constexpr std::size_t parallel_minimum = std::size_t{1} << 20;

/// The number of CPUs this process may run on: the size of its affinity mask, which taskset, a
/// container or a batch system narrows, rather than the CPUs the machine has. At least 1.
QORV_API unsigned usable_cpus() noexcept;

namespace detail {

// The number of workers as the C, Fortran and Python interfaces take it: -1 for every usable CPU,
// else a count of at least 1.
inline unsigned requested_workers(long long workers) {
  if (workers == -1) return usable_cpus();
  if (workers < 1 || workers > static_cast<long long>(~0u))
    throw std::invalid_argument("workers must be -1, for every usable CPU, or at least 1");
  return static_cast<unsigned>(workers);
}

}  // namespace detail

/// Fills [first, last), a contiguous range of Real, as engine.generate(first, last) would, over
/// as many as workers threads (see the file's description); a range given backwards is empty.
/// \throws std::invalid_argument workers 0, before anything is drawn
/// \throws std::system_error a thread that cannot be started (std::bad_alloc: no memory for
/// one), the engine then as it was
template <detail::Jumping Engine, detail::RealOutput Out>
void generate_parallel(Engine& engine, Out first, Out last, unsigned workers) {
  detail::generate_parallel(engine, std::to_address(first), detail::range_size(first, last),
                            workers, nullptr);
}

/// Fills out as engine.generate(out.begin(), out.end()) would, over as many as workers threads.
/// \throws std::invalid_argument workers 0, before anything is drawn
/// \throws std::system_error a thread that cannot be started (std::bad_alloc: no memory for
/// one), the engine then as it was
template <detail::Jumping Engine>
void generate_parallel(Engine& engine, std::span<Real> out, unsigned workers) {
  detail::generate_parallel(engine, out.data(), out.size(), workers, nullptr);
}

}  // namespace qorv
