// <qorv/qorv.h>: the C calling form of the procedures and the engines, each function a thin
// wrapper over the C++ one. Every C++ exception is caught here, at the boundary, and becomes a
// status or a call of the condition handler: none may unwind into a C caller's frames.
#include <qorv/qorv.h>

#include <algorithm>
#include <atomic>
#include <cerrno>  // program_invocation_short_name, with glibc
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include <qorv/detail/condition_text.h>
#include <qorv/engines.h>
#include <qorv/library.h>
#include <qorv/parallel.h>

#include "state_line.h"

// Each handle holds its engine by value, so copying the struct copies the whole generator state
// and one delete releases everything. C callers see only the pointer.
struct qorv_ran1_engine {
  qorv::Ran1 engine;
};
struct qorv_ran2_engine {
  qorv::Ran2 engine;
};
struct qorv_ran3_engine {
  qorv::Ran3 engine;
};

namespace {

// The C header repeats these limits as macros, which nothing else ties to the C++ constants; a
// change on one side alone stops the build here.
static_assert(QORV_STATE_LINE_MAX == qorv::state_line_limit);
static_assert(QORV_RAN2_INTEGER_MAX == qorv::Ran2::integer_max);
static_assert(QORV_RAN3_INTEGER_MAX == qorv::Ran3::integer_max);
// The wrappers bind a caller's int32_t and float directly to Integer& and Real parameters, which
// works without conversion only while the types are identical.
static_assert(std::is_same_v<float, qorv::Real> && std::is_same_v<std::int32_t, qorv::Integer>);

// Stored or returned wherever no value was produced, so that a failed call cannot pass for a
// deviate.
constexpr float not_a_number = std::numeric_limits<float>::quiet_NaN();

// One buffer per thread, so a failure in one thread leaves another's text alone. A successful call
// does not clear it: the text is that of the thread's latest failure.
thread_local constinit char last_message[qorv::detail::ConditionText::capacity + 1] = "";

// Notes the failure's text for qorv_last_message and returns its status.
qorv_status failed(qorv_status status, std::string_view message) {
  // A longer text is cut to leave room for the terminator, which has to be added because a
  // string_view need not end in one. Nothing is allocated, so this also works when memory has run
  // out.
  const std::size_t size = std::min(message.size(), sizeof last_message - 1);
  std::memcpy(last_message, message.data(), size);
  last_message[size] = '\0';
  return status;
}

// The status of the exception being handled, its text noted. Called only inside a catch block.
qorv_status current_failure() {
  try {
    throw;
  } catch (const qorv::FixedOverflow& condition) {
    return failed(QORV_FIXED_OVERFLOW, condition.what());
  } catch (const qorv::SubscriptRange& condition) {
    return failed(QORV_SUBSCRIPT_RANGE, condition.what());
  } catch (const std::bad_alloc&) {
    return failed(QORV_NO_MEMORY, "out of memory");
  } catch (const std::invalid_argument& error) {
    return failed(QORV_BAD_ARGUMENT, error.what());
  } catch (const std::system_error& error) {
    // The one system error a call meets: a parallel fill's thread that could not start.
    return failed(QORV_NO_THREAD, error.what());
  } catch (const std::exception& error) {
    return failed(QORV_BAD_ARGUMENT, error.what());
  } catch (...) {
    return failed(QORV_BAD_ARGUMENT, "an exception of unknown type");
  }
}

// Runs call, which may throw, and returns its failure as a status.
template <class Call>
qorv_status guarded(Call&& call) noexcept {
  try {
    call();
    return QORV_OK;
  } catch (...) {
    return current_failure();
  }
}

// Atomic because one thread may replace the handler while another is reporting a failure. It is
// never null: it starts as the default, and the setter turns null into the default.
std::atomic<qorv_condition_handler> handler{qorv_default_condition_handler};

// A procedure's failure, handed to the handler; true when there was one (and the handler
// returned).
bool handled(qorv_status status) {
  if (status == QORV_OK) return false;
  // The handler reads this thread's message buffer, so a status must be handled before another
  // failure on the same thread overwrites its text.
  handler.load()(status, last_message);
  return true;
}

const char* program_name() {
#if defined(__GLIBC__)
  return program_invocation_short_name;
#else
  return "qorv";
#endif
}

// The procedure is a template argument, so each one gets its own instance and no function pointer
// is passed at run time. A write the procedure makes to its seed lands in the caller's variable.
template <qorv::Real (*procedure)(qorv::Integer&)>
qorv_status draw(std::int32_t* seed, float* result) noexcept {
  if (seed == nullptr || result == nullptr) {
    // With a null seed but a usable result, the caller still finds NaN there rather than an old
    // value.
    if (result != nullptr) *result = not_a_number;
    return failed(QORV_BAD_ARGUMENT, "a null pointer");
  }
  // NaN goes in before the call: if the procedure throws, the second assignment never happens and
  // NaN remains.
  return guarded([&] {
    *result = not_a_number;
    *result = procedure(*seed);
  });
}

// A null seed takes the same path as a raised condition: draw reports it, the handler is called,
// and NaN is returned if the handler comes back.
template <qorv::Real (*procedure)(qorv::Integer&)>
float draw_or_handle(std::int32_t* seed) noexcept {
  float result = not_a_number;
  handled(draw<procedure>(seed, &result));
  return result;
}

// The C++ engines' draws raise only what no state they accept causes; were it to happen, the
// condition goes to the handler, as a procedure's would, rather than out through a C caller. So
// does a null engine, as QORV_BAD_ARGUMENT, since these functions return no status. A draw that
// was not made gives NaN, or -1 as an integer: neither can pass for a draw.
template <class Handle, class Draw>
auto draw_of_engine(const Handle* engine, Draw&& draw_once) noexcept -> decltype(draw_once()) {
  using Result = decltype(draw_once());
  const auto not_drawn = [] {
    if constexpr (std::is_same_v<Result, float>)
      return not_a_number;
    else if constexpr (!std::is_void_v<Result>)
      return Result{-1};
  };
  if (engine == nullptr) {
    handled(failed(QORV_BAD_ARGUMENT, "a null engine"));
    return not_drawn();
  }
  try {
    return draw_once();
  } catch (...) {
    handled(current_failure());
    return not_drawn();
  }
}

// n draws into out, which may be null only when n is 0. With no engine, out is filled with NaN,
// which no draw gives.
template <class Handle>
void generate_into(Handle* engine, float* out, std::size_t n) noexcept {
  if (out == nullptr && n != 0) {
    handled(failed(QORV_BAD_ARGUMENT, "a null output array"));
    return;
  }
  if (engine == nullptr) std::fill(out, out + n, not_a_number);
  draw_of_engine(engine, [&] { engine->engine.generate(out, out + n); });
}

// Whether both engines are in the same state; a null one is no engine, and equal to none.
template <class Handle>
int equal(const Handle* a, const Handle* b) noexcept {
  if (a == nullptr || b == nullptr) {
    handled(failed(QORV_BAD_ARGUMENT, "a null engine"));
    return 0;
  }
  return a->engine == b->engine;
}

// Clears the caller's pointer before constructing, so a failed construction leaves null and not a
// stale handle. On success the caller owns the handle and releases it with the matching free
// function.
template <class Handle>
qorv_status make(Handle** engine, auto&& construct) noexcept {
  if (engine == nullptr) return failed(QORV_BAD_ARGUMENT, "a null pointer");
  *engine = nullptr;
  return guarded([&] { *engine = construct(); });
}

template <class Handle>
qorv_status write_state(const Handle* engine, char* buffer, std::size_t size,
                        std::size_t* length) noexcept {
  // A null buffer is accepted with size 0, which lets a caller ask for the length alone.
  if (engine == nullptr || length == nullptr || (buffer == nullptr && size != 0))
    return failed(QORV_BAD_ARGUMENT, "a null pointer");
  std::string line;
  // Building the stream and the string can allocate and throw, so both stay inside guarded.
  if (const qorv_status status = guarded([&] {
        std::ostringstream out;
        out << engine->engine;
        line = std::move(out).str();
      });
      status != QORV_OK)
    return status;
  // The engine's inserter ends its line with a newline, so the string is never empty here.
  line.pop_back();  // the newline
  *length = line.size();
  // The length is set before this test and excludes the terminator. For a line of 20 characters,
  // size 20 is too short and 21 fits; the caller can retry with length + 1.
  if (size <= line.size()) return failed(QORV_SHORT_BUFFER, "the buffer is too short for the line");
  std::memcpy(buffer, line.c_str(), line.size() + 1);
  return QORV_OK;
}

// Reads no further than the longest line, its newline and one character more: a text without a
// null that soon is too long to be a state, and the rest of it is never touched.
template <class Handle>
qorv_status read_state(Handle* engine, const char* line) noexcept {
  if (engine == nullptr || line == nullptr) return failed(QORV_BAD_ARGUMENT, "a null pointer");
  std::size_t length = 0;
  while (length < qorv::state_line_limit + 2 && line[length] != '\0') ++length;
  std::string_view text(line, length);
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (!qorv::detail::read_state_line(text, &engine->engine))
    return failed(QORV_BAD_STATE, "not a saved state line of the engine");
  return QORV_OK;
}

}  // namespace

extern "C" {

const char* qorv_status_name(qorv_status status) {
  switch (status) {
    case QORV_OK:
      return "OK";
    case QORV_FIXED_OVERFLOW:
      return "FIXEDOVERFLOW";
    case QORV_SUBSCRIPT_RANGE:
      return "SUBSCRIPTRANGE";
    case QORV_BAD_STATE:
      return "BAD_STATE";
    case QORV_SHORT_BUFFER:
      return "SHORT_BUFFER";
    case QORV_NO_MEMORY:
      return "NO_MEMORY";
    case QORV_BAD_ARGUMENT:
      return "BAD_ARGUMENT";
    case QORV_NO_THREAD:
      return "NO_THREAD";
  }
  return "UNKNOWN";
}

// The pointer is to the calling thread's buffer, empty until its first failure and overwritten by
// the next one; copy the text to keep it.
const char* qorv_last_message(void) { return last_message; }

// Returns the previous handler, which is never null, so passing it back later restores it.
qorv_condition_handler qorv_set_condition_handler(qorv_condition_handler replacement) {
  return handler.exchange(replacement != nullptr ? replacement : qorv_default_condition_handler);
}

// Ends the process with status 2 for the two raised conditions and 3 for other failures, and so
// never returns to the wrapper that called it.
void qorv_default_condition_handler(qorv_status condition, const char* message) {
  const bool is_condition = condition == QORV_FIXED_OVERFLOW || condition == QORV_SUBSCRIPT_RANGE;
  if (is_condition) {
    std::fprintf(stderr, "%s: %s condition raised: %s\n", program_name(),
                 qorv_status_name(condition), message);
  } else {
    std::fprintf(stderr, "%s: error: %s\n", program_name(), message);
  }
  // exit, not _Exit: the program's own buffered output, up to its last complete write, is kept.
  std::exit(is_condition ? 2 : 3);
}

float qorv_ran1(std::int32_t* seed) { return draw_or_handle<qorv::RAN1>(seed); }
float qorv_ran2(std::int32_t* seed) { return draw_or_handle<qorv::RAN2>(seed); }
float qorv_ran3(std::int32_t* seed) { return draw_or_handle<qorv::RAN3>(seed); }

// The status forms return the failure to the caller and do not call the condition handler.
qorv_status qorv_ran1_status(std::int32_t* seed, float* result) {
  return draw<qorv::RAN1>(seed, result);
}
qorv_status qorv_ran2_status(std::int32_t* seed, float* result) {
  return draw<qorv::RAN2>(seed, result);
}
qorv_status qorv_ran3_status(std::int32_t* seed, float* result) {
  return draw<qorv::RAN3>(seed, result);
}

qorv_status qorv_fmoment_status(const float* data, std::int32_t lower, std::int32_t extent,
                                std::int32_t stride, float* ave, float* adev, float* sdev,
                                float* var, float* skew, float* curt) {
  float* const results[] = {ave, adev, sdev, var, skew, curt};
  if (std::any_of(std::begin(results), std::end(results), [](float* r) { return !r; }))
    return failed(QORV_BAD_ARGUMENT, "a null pointer");
  // The pointers become FMOMENT's references unchanged, so a caller who passes one variable for
  // two results sees the same reads and writes as from C++: they are the routine's contract.
  // Only an empty array may be given as NULL: it has no element to read.
  if (data == nullptr && extent > 0) {
    for (float* result : results) *result = not_a_number;
    return failed(QORV_BAD_ARGUMENT, "a null array");
  }
  const qorv_status status = guarded([&] {
    qorv::FMOMENT({data, lower, extent, stride}, *ave, *adev, *sdev, *var, *skew, *curt);
  });
  if (status != QORV_OK) {
    for (float* result : results) *result = not_a_number;
  }
  return status;
}

void qorv_fmoment(const float* data, std::int32_t lower, std::int32_t extent, std::int32_t stride,
                  float* ave, float* adev, float* sdev, float* var, float* skew, float* curt) {
  handled(qorv_fmoment_status(data, lower, extent, stride, ave, adev, sdev, var, skew, curt));
}

// The engines: the same functions for each, and the integer draws for Ran2 and Ran3.
#define QORV_ENGINE_FUNCTIONS(name)                                                                \
  using name##_handle = qorv_##name##_engine;                                                      \
  qorv_status qorv_##name##_new(std::int32_t seed, name##_handle** engine) {                       \
    return make(engine, [&] { return new name##_handle{decltype(name##_handle::engine)(seed)}; }); \
  }                                                                                                \
  qorv_status qorv_##name##_copy(const name##_handle* engine, name##_handle** copy) {              \
    if (engine == nullptr) return failed(QORV_BAD_ARGUMENT, "a null pointer");                     \
    return make(copy, [&] { return new name##_handle{*engine}; });                                 \
  }                                                                                                \
  void qorv_##name##_free(name##_handle* engine) { delete engine; }                                \
  qorv_status qorv_##name##_seed(name##_handle* engine, std::int32_t seed) {                       \
    if (engine == nullptr) return failed(QORV_BAD_ARGUMENT, "a null pointer");                     \
    return guarded([&] { engine->engine.seed(seed); });                                            \
  }                                                                                                \
  float qorv_##name##_next(name##_handle* engine) {                                                \
    return draw_of_engine(engine, [&] { return engine->engine(); });                               \
  }                                                                                                \
  void qorv_##name##_generate(name##_handle* engine, float* out, std::size_t n) {                  \
    generate_into(engine, out, n);                                                                 \
  }                                                                                                \
  void qorv_##name##_discard(name##_handle* engine, std::uint64_t n) {                             \
    draw_of_engine(engine, [&] { engine->engine.discard(n); });                                    \
  }                                                                                                \
  int qorv_##name##_equal(const name##_handle* a, const name##_handle* b) { return equal(a, b); }  \
  qorv_status qorv_##name##_state(const name##_handle* engine, char* buffer, std::size_t size,     \
                                  std::size_t* length) {                                           \
    return write_state(engine, buffer, size, length);                                              \
  }                                                                                                \
  qorv_status qorv_##name##_restore(name##_handle* engine, const char* line) {                     \
    return read_state(engine, line);                                                               \
  }

QORV_ENGINE_FUNCTIONS(ran1)
QORV_ENGINE_FUNCTIONS(ran2)
QORV_ENGINE_FUNCTIONS(ran3)

// The engines that jump, which alone fill in parallel.
#define QORV_PARALLEL_FUNCTIONS(name)                                                           \
  qorv_status qorv_##name##_generate_parallel(name##_handle* engine, float* out, std::size_t n, \
                                              int workers) {                                    \
    if (engine == nullptr || (out == nullptr && n != 0))                                        \
      return failed(QORV_BAD_ARGUMENT, "a null pointer");                                       \
    return guarded([&] {                                                                        \
      qorv::generate_parallel(engine->engine, out, out + n,                                     \
                              qorv::detail::requested_workers(workers));                        \
    });                                                                                         \
  }

QORV_PARALLEL_FUNCTIONS(ran1)
QORV_PARALLEL_FUNCTIONS(ran3)

std::int32_t qorv_ran2_next_integer(qorv_ran2_engine* engine) {
  return draw_of_engine(engine, [&] { return engine->engine.next_integer(); });
}
std::int32_t qorv_ran3_next_integer(qorv_ran3_engine* engine) {
  return draw_of_engine(engine, [&] { return engine->engine.next_integer(); });
}

}  // extern "C"

// Engines in the caller's memory. The place's first word holds the engine's byte offset in it, 0
// while it holds none; the engine follows at the first offset this address aligns it to. A place
// copied elsewhere keeps the old offset, and the engine is moved to the new one when next asked
// for. A plain copy of the bytes is a copy of the engine because no engine holds a pointer, into
// itself or elsewhere, or needs destroying.
namespace {

using PlaceHeader = std::uint64_t;

template <class Handle>
constexpr std::size_t place_needed =
    sizeof(PlaceHeader) + std::max(alignof(Handle), alignof(PlaceHeader)) - alignof(PlaceHeader) +
    sizeof(Handle);

bool takes_place(const void* place, std::size_t size) {
  return place != nullptr && reinterpret_cast<std::uintptr_t>(place) % alignof(PlaceHeader) == 0 &&
         size >= QORV_ENGINE_PLACE_SIZE;
}

template <class Handle>
std::size_t aligned_offset(const void* place) {
  const std::uintptr_t after_header = reinterpret_cast<std::uintptr_t>(place) + sizeof(PlaceHeader);
  return sizeof(PlaceHeader) + (alignof(Handle) - after_header % alignof(Handle)) % alignof(Handle);
}

template <class Handle>
qorv_status place_engine(void* place, std::size_t size, auto&& construct) noexcept {
  static_assert(std::is_trivially_copyable_v<Handle> && std::is_trivially_destructible_v<Handle>);
  static_assert(place_needed<Handle> <= QORV_ENGINE_PLACE_SIZE);
  if (!takes_place(place, size))
    return failed(QORV_BAD_ARGUMENT, "not a place for an engine: null, misaligned or too short");
  return guarded([&] {
    const Handle made{construct()};  // first, so that a failed seed leaves the place as it was
    const PlaceHeader offset = aligned_offset<Handle>(place);
    auto* const bytes = static_cast<unsigned char*>(place);
    std::memcpy(bytes + offset, &made, sizeof made);
    std::memcpy(place, &offset, sizeof offset);
  });
}

template <class Handle>
Handle* placed_engine(void* place, std::size_t size) noexcept {
  if (!takes_place(place, size)) return nullptr;
  PlaceHeader held = 0;
  std::memcpy(&held, place, sizeof held);
  if (held < sizeof(PlaceHeader) || held > size - sizeof(Handle)) return nullptr;
  const PlaceHeader offset = aligned_offset<Handle>(place);
  auto* const bytes = static_cast<unsigned char*>(place);
  if (held != offset) {
    std::memmove(bytes + offset, bytes + held, sizeof(Handle));
    std::memcpy(place, &offset, sizeof offset);
  }
  return std::launder(reinterpret_cast<Handle*>(bytes + offset));
}

}  // namespace

extern "C" {

#define QORV_PLACED_ENGINE_FUNCTIONS(name)                                                  \
  qorv_status qorv_##name##_place(std::int32_t seed, void* place, std::size_t size) {       \
    return place_engine<name##_handle>(                                                     \
        place, size, [&] { return name##_handle{decltype(name##_handle::engine)(seed)}; }); \
  }                                                                                         \
  name##_handle* qorv_##name##_placed(void* place, std::size_t size) {                      \
    return placed_engine<name##_handle>(place, size);                                       \
  }

QORV_PLACED_ENGINE_FUNCTIONS(ran1)
QORV_PLACED_ENGINE_FUNCTIONS(ran2)
QORV_PLACED_ENGINE_FUNCTIONS(ran3)

}  // extern "C"

// The descriptors: each member the engine's own function, its handle seen as void*.
namespace {

template <class Handle>
Handle* as_handle(void* engine) {
  return static_cast<Handle*>(engine);
}
template <class Handle>
const Handle* as_handle(const void* engine) {
  return static_cast<const Handle*>(engine);
}

// A made engine into *engine, NULL when none was made; a null engine reaches make as such.
template <class Handle>
qorv_status made_into(void** engine, auto&& make) {
  if (engine == nullptr) return make(nullptr);
  Handle* made = nullptr;
  const qorv_status status = make(&made);
  *engine = made;
  return status;
}

#define QORV_ENGINE_TYPE(name, Name, integer_max, next_integer, generate_parallel)              \
  constinit const qorv_engine_type name##_type{                                                 \
      Name,                                                                                     \
      qorv_##name,                                                                              \
      integer_max,                                                                              \
      [](std::int32_t seed, void** engine) {                                                    \
        return made_into<name##_handle>(                                                        \
            engine, [&](name##_handle** e) { return qorv_##name##_new(seed, e); });             \
      },                                                                                        \
      [](const void* engine, void** copy) {                                                     \
        return made_into<name##_handle>(copy, [&](name##_handle** e) {                          \
          return qorv_##name##_copy(as_handle<name##_handle>(engine), e);                       \
        });                                                                                     \
      },                                                                                        \
      [](void* engine) { qorv_##name##_free(as_handle<name##_handle>(engine)); },               \
      [](void* engine, std::int32_t seed) {                                                     \
        return qorv_##name##_seed(as_handle<name##_handle>(engine), seed);                      \
      },                                                                                        \
      [](void* engine) { return qorv_##name##_next(as_handle<name##_handle>(engine)); },        \
      next_integer,                                                                             \
      [](void* engine, float* out, std::size_t n) {                                             \
        qorv_##name##_generate(as_handle<name##_handle>(engine), out, n);                       \
      },                                                                                        \
      generate_parallel,                                                                        \
      [](void* engine, std::uint64_t n) {                                                       \
        qorv_##name##_discard(as_handle<name##_handle>(engine), n);                             \
      },                                                                                        \
      [](const void* a, const void* b) {                                                        \
        return qorv_##name##_equal(as_handle<name##_handle>(a), as_handle<name##_handle>(b));   \
      },                                                                                        \
      [](const void* engine, char* buffer, std::size_t size, std::size_t* length) {             \
        return qorv_##name##_state(as_handle<name##_handle>(engine), buffer, size, length);     \
      },                                                                                        \
      [](void* engine, const char* line) {                                                      \
        return qorv_##name##_restore(as_handle<name##_handle>(engine), line);                   \
      },                                                                                        \
      qorv_##name##_place,                                                                      \
      [](void* place, std::size_t size) -> void* { return qorv_##name##_placed(place, size); }, \
  };

#define QORV_NEXT_INTEGER(name) \
  [](void* engine) { return qorv_##name##_next_integer(as_handle<name##_handle>(engine)); }
#define QORV_GENERATE_PARALLEL(name)                                                           \
  [](void* engine, float* out, std::size_t n, int workers) {                                   \
    return qorv_##name##_generate_parallel(as_handle<name##_handle>(engine), out, n, workers); \
  }

QORV_ENGINE_TYPE(ran1, "Ran1", 0, nullptr, QORV_GENERATE_PARALLEL(ran1))
QORV_ENGINE_TYPE(ran2, "Ran2", QORV_RAN2_INTEGER_MAX, QORV_NEXT_INTEGER(ran2), nullptr)
QORV_ENGINE_TYPE(ran3, "Ran3", QORV_RAN3_INTEGER_MAX, QORV_NEXT_INTEGER(ran3),
                 QORV_GENERATE_PARALLEL(ran3))

constinit const qorv_engine_type* const engine_types[] = {&ran1_type, &ran2_type, &ran3_type,
                                                          nullptr};

}  // namespace

extern "C" {

const qorv_engine_type* qorv_ran1_type(void) { return &ran1_type; }
const qorv_engine_type* qorv_ran2_type(void) { return &ran2_type; }
const qorv_engine_type* qorv_ran3_type(void) { return &ran3_type; }
const qorv_engine_type* const* qorv_engine_types(void) { return engine_types; }

qorv_status qorv_engine_new(const qorv_engine_type* type, std::int32_t seed, void** engine) {
  if (type == nullptr) {
    if (engine != nullptr) *engine = nullptr;
    return failed(QORV_BAD_ARGUMENT, "a null engine type");
  }
  return type->make(seed, engine);
}

}  // extern "C"
