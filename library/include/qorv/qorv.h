/**
 * \file
 * \brief qorv from C, and from any language that calls C: the procedures RAN1, RAN2, RAN3 and
 * FMOMENT in their own calling form, and the engines Ran1, Ran2 and Ran3 as opaque handles.
 *
 * Valid C99 and C11, and C++ (the names are then `extern "C"`). The values are those of the C++
 * library, which implements these functions, bit for bit. See docs/c.md for a complete program.
 *
 * No C++ exception ever leaves a function of this header. Failures come back in two ways:
 *   - An engine function that can fail returns a #qorv_status; qorv_last_message() then gives the
 *     failure's text. A null pointer where an engine, a line or a result must be is
 *     #QORV_BAD_ARGUMENT.
 *   - The engine functions that return a value or nothing (next, next_integer, generate, discard,
 *     equal) hand a null engine, or generate's null out with n above 0, to the condition handler
 *     as #QORV_BAD_ARGUMENT; should it return, so do they, with what no draw gives: NaN from next,
 *     -1 from next_integer, NaN in each element of out, 0 from equal. Drawing from an engine
 *     cannot fail otherwise; a parallel fill returns a #qorv_status of its own.
 *   - A procedure (qorv_ran1(), qorv_ran2(), qorv_ran3(), qorv_fmoment()) hands a condition to the
 *     condition handler, which qorv_set_condition_handler() replaces. The default,
 *     qorv_default_condition_handler(), ends the process with one line on standard error. Should a
 *     replaced handler return, the procedure returns as documented below. The `_status` forms
 *     (qorv_ran1_status() and the others) return the condition instead, and call no handler.
 *
 * Thread safety: as in C++. The procedures share one hidden state per generator, so calls to the
 * same one must not overlap; qorv_fmoment() may be called from any thread; one engine must not be
 * used by two threads at once, different engines may.
 */
#ifndef QORV_QORV_H
#define QORV_QORV_H

#include <stddef.h>
#include <stdint.h>

#include <qorv/detail/export.h>

#ifdef __cplusplus
extern "C" {
#endif

/** What a call reports: #QORV_OK, a condition, or a caller's error. */
typedef enum qorv_status {
  QORV_OK = 0,              /**< done */
  QORV_FIXED_OVERFLOW = 1,  /**< the condition FIXEDOVERFLOW: checked arithmetic left 32 bits */
  QORV_SUBSCRIPT_RANGE = 2, /**< the condition SUBSCRIPTRANGE: a shuffle index left its table */
  QORV_BAD_STATE = 3,       /**< a line that is not a saved state of the engine */
  QORV_SHORT_BUFFER = 4,    /**< a buffer too short for the state line */
  QORV_NO_MEMORY = 5,       /**< no memory for an engine */
  QORV_BAD_ARGUMENT = 6,    /**< an argument no call takes: a null pointer, a negative extent */
  QORV_NO_THREAD = 7        /**< a thread of a parallel fill that could not be started */
} qorv_status;

/**
 * The name of status: "OK", "FIXEDOVERFLOW", "SUBSCRIPTRANGE", "BAD_STATE", "SHORT_BUFFER",
 * "NO_MEMORY", "BAD_ARGUMENT" or "NO_THREAD"; "UNKNOWN" for any other value. A static string.
 */
QORV_API const char* qorv_status_name(qorv_status status);

/**
 * The text of the last failure reported on the calling thread, by a status or to the handler
 * ("" before the first): for a condition, the message the C++ exception carries, such as
 * "fixed overflow: 1618033 - ... leaves the 32-bit range". Valid until the thread's next failure.
 */
QORV_API const char* qorv_last_message(void);

/** The longest state line an engine writes, with its terminating null, is shorter than this. */
#define QORV_STATE_LINE_MAX 4096

/** @name Conditions of the procedures */
/** @{ */

/**
 * What a procedure calls on a condition: the condition (#QORV_FIXED_OVERFLOW,
 * #QORV_SUBSCRIPT_RANGE, or #QORV_BAD_ARGUMENT for qorv_fmoment()'s negative extent and a null
 * pointer) and its text, which is also qorv_last_message(). The engine functions that return no
 * status call it too, for a null pointer.
 */
typedef void (*qorv_condition_handler)(qorv_status condition, const char* message);

/**
 * Makes handler the one the procedures call, for the whole process, and returns the one it
 * replaces; NULL restores qorv_default_condition_handler().
 */
QORV_API qorv_condition_handler qorv_set_condition_handler(qorv_condition_handler handler);

/**
 * The handler in place until one is set: writes one line to standard error, "PROGRAM:
 * FIXEDOVERFLOW condition raised: MESSAGE" (or SUBSCRIPTRANGE; "PROGRAM: error: MESSAGE" for a
 * caller's error), and ends the process with exit(), so that the program's complete output is
 * flushed: status 2 after a condition, 3 after an error, as qorv-test ends.
 */
QORV_API void qorv_default_condition_handler(qorv_status condition, const char* message);

/** @} */

/** @name The procedures */
/** @{ */

/**
 * RAN1: a deviate from 0 to 1, which can be exactly 1.0. A negative seed, or the first call of
 * the process, (re)initialises from *seed and sets it to 1. A condition (none that any seed
 * causes) goes to the handler; if it returns, so does this, with a quiet NaN.
 */
QORV_API float qorv_ran1(int32_t* seed);
/**
 * RAN2: a deviate in [0, 1). A negative seed, or the first call of the process, (re)initialises;
 * *seed holds the congruential state, in 0 .. 714024 after every call. A condition (none that any
 * seed causes) goes to the handler; if it returns, so does this, with a quiet NaN.
 */
QORV_API float qorv_ran2(int32_t* seed);
/**
 * RAN3: a deviate from 0 to 1, which can be exactly 1.0. A negative seed, or the first call of the
 * process, (re)initialises from *seed and sets it to 1. Seed -2147483648 raises FIXEDOVERFLOW and
 * leaves RAN3 uninitialised; if the handler returns, this returns a quiet NaN, *seed unchanged.
 */
QORV_API float qorv_ran3(int32_t* seed);

/**
 * FMOMENT: mean, average deviation, standard deviation, variance, skewness and excess kurtosis of
 * the array whose element j, for lower <= j < lower + extent, is data[(j - lower) * stride]. An
 * empty array gives NaN for all six; data may be NULL only for an empty one. Bounds that reach past
 * the ends of int32_t raise FIXEDOVERFLOW, a negative extent or a null data is #QORV_BAD_ARGUMENT,
 * all before any element is read and handed to the handler; if it returns, so does this, with all
 * six results NaN.
 *
 * \code
 * const float data[] = {3.5f, -6.0f, 4.2f, 0.0f, 1.4f};
 * float ave, adev, sdev, var, skew, curt;
 * qorv_fmoment(data, -10, 5, 1, &ave, &adev, &sdev, &var, &skew, &curt);  // elements -10 .. -6
 * \endcode
 */
QORV_API void qorv_fmoment(const float* data, int32_t lower, int32_t extent, int32_t stride,
                           float* ave, float* adev, float* sdev, float* var, float* skew,
                           float* curt);

/** qorv_ran1(), the condition returned instead of handed to the handler; *result is then NaN. */
QORV_API qorv_status qorv_ran1_status(int32_t* seed, float* result);
/** qorv_ran2(), the condition returned instead of handed to the handler; *result is then NaN. */
QORV_API qorv_status qorv_ran2_status(int32_t* seed, float* result);
/** qorv_ran3(), the condition returned instead of handed to the handler; *result is then NaN. */
QORV_API qorv_status qorv_ran3_status(int32_t* seed, float* result);
/** qorv_fmoment(), the condition returned instead of handed to the handler; the results are then
 * NaN. */
QORV_API qorv_status qorv_fmoment_status(const float* data, int32_t lower, int32_t extent,
                                         int32_t stride, float* ave, float* adev, float* sdev,
                                         float* var, float* skew, float* curt);

/** @} */

/** @name Ran1: RAN1's engine */
/** @{ */

/** A Ran1 engine: the whole state of RAN1, owned by its handle. */
typedef struct qorv_ran1_engine qorv_ran1_engine;

/**
 * A new engine in *engine, in the state RAN1 is in a fresh process first called with seed; or
 * #QORV_NO_MEMORY, *engine then NULL. Freed by qorv_ran1_free().
 */
QORV_API qorv_status qorv_ran1_new(int32_t seed, qorv_ran1_engine** engine);
/** A new engine in *copy, in engine's state, which then goes its own way; or #QORV_NO_MEMORY. */
QORV_API qorv_status qorv_ran1_copy(const qorv_ran1_engine* engine, qorv_ran1_engine** copy);
/** Frees engine; NULL is ignored. */
QORV_API void qorv_ran1_free(qorv_ran1_engine* engine);
/** Restarts engine as if newly made from seed. Always #QORV_OK. */
QORV_API qorv_status qorv_ran1_seed(qorv_ran1_engine* engine, int32_t seed);
/** The next deviate, from 0 to 1 inclusive. */
QORV_API float qorv_ran1_next(qorv_ran1_engine* engine);
/**
 * Fills out[0 .. n-1] with the next n deviates, as n calls of qorv_ran1_next() would; out may be
 * NULL when n is 0.
 */
QORV_API void qorv_ran1_generate(qorv_ran1_engine* engine, float* out, size_t n);
/**
 * Fills out[0 .. n-1] as qorv_ran1_generate() would, over as many as workers threads (-1: one per
 * CPU the process may run on), each jumping a copy of engine to its slice: the same values and the
 * same final state for any workers (C++'s generate_parallel, `<qorv/parallel.h>`). Ranges shorter
 * than two million values or so are filled on the calling thread. #QORV_BAD_ARGUMENT for
 * workers 0 or below -1 and for a null engine, or a null out with n > 0, nothing drawn;
 * #QORV_NO_THREAD when a thread cannot be started (#QORV_NO_MEMORY when no memory for one), engine
 * then unchanged and out unspecified.
 */
QORV_API qorv_status qorv_ran1_generate_parallel(qorv_ran1_engine* engine, float* out, size_t n,
                                                 int workers);
/** Leaves engine as n draws would, by a jump in a few microseconds however far. */
QORV_API void qorv_ran1_discard(qorv_ran1_engine* engine, uint64_t n);
/** Whether a and b are in the same state (1) or not (0). */
QORV_API int qorv_ran1_equal(const qorv_ran1_engine* a, const qorv_ran1_engine* b);
/**
 * engine's whole state as one line of text, without a newline: its length in *length, and the
 * line with a terminating null in buffer when size exceeds that length; #QORV_SHORT_BUFFER
 * otherwise, buffer then untouched. buffer may be NULL when size is 0, to ask the length.
 * A buffer of #QORV_STATE_LINE_MAX always does. #QORV_NO_MEMORY when the line cannot be made.
 */
QORV_API qorv_status qorv_ran1_state(const qorv_ran1_engine* engine, char* buffer, size_t size,
                                     size_t* length);
/**
 * Sets engine to the state of line, and #QORV_OK, when line is one that qorv_ran1_state() or the
 * C++, Python and Fortran engines write: the engine's name, then each field after a single space,
 * spelled as written, then at most one "\n" before the terminating null. Nothing else: no
 * whitespace before the name, between the fields or after them, no "\r". Any other line is
 * #QORV_BAD_STATE, engine then unchanged. At most #QORV_STATE_LINE_MAX + 2 characters of line are
 * read: a text with no null among them is no state, and the rest of it is never touched.
 */
QORV_API qorv_status qorv_ran1_restore(qorv_ran1_engine* engine, const char* line);

/** @} */

/** @name Ran2: RAN2's engine */
/** @{ */

/** A Ran2 engine: the whole state of RAN2, the congruential state included. */
typedef struct qorv_ran2_engine qorv_ran2_engine;

/** The largest integer qorv_ran2_next_integer() gives. */
#define QORV_RAN2_INTEGER_MAX 714024

/** As qorv_ran1_new(), for RAN2. */
QORV_API qorv_status qorv_ran2_new(int32_t seed, qorv_ran2_engine** engine);
/** As qorv_ran1_copy(). */
QORV_API qorv_status qorv_ran2_copy(const qorv_ran2_engine* engine, qorv_ran2_engine** copy);
/** Frees engine; NULL is ignored. */
QORV_API void qorv_ran2_free(qorv_ran2_engine* engine);
/** Restarts engine as if newly made from seed. Always #QORV_OK. */
QORV_API qorv_status qorv_ran2_seed(qorv_ran2_engine* engine, int32_t seed);
/** The next deviate, in [0, 1). */
QORV_API float qorv_ran2_next(qorv_ran2_engine* engine);
/**
 * One draw as its integer, 0 .. #QORV_RAN2_INTEGER_MAX; its deviate is that over 714025. -1, from
 * a null engine, is no draw.
 */
QORV_API int32_t qorv_ran2_next_integer(qorv_ran2_engine* engine);
/** Fills out[0 .. n-1] with the next n deviates. */
QORV_API void qorv_ran2_generate(qorv_ran2_engine* engine, float* out, size_t n);
/** Leaves engine as n draws would, draw by draw: no shortcut is known for RAN2. */
QORV_API void qorv_ran2_discard(qorv_ran2_engine* engine, uint64_t n);
/** Whether a and b are in the same state (1) or not (0). */
QORV_API int qorv_ran2_equal(const qorv_ran2_engine* a, const qorv_ran2_engine* b);
/** As qorv_ran1_state(). */
QORV_API qorv_status qorv_ran2_state(const qorv_ran2_engine* engine, char* buffer, size_t size,
                                     size_t* length);
/** As qorv_ran1_restore(). */
QORV_API qorv_status qorv_ran2_restore(qorv_ran2_engine* engine, const char* line);

/** @} */

/** @name Ran3: RAN3's engine */
/** @{ */

/** A Ran3 engine: the whole state of RAN3; the one to use where statistics matter. */
typedef struct qorv_ran3_engine qorv_ran3_engine;

/** The largest integer qorv_ran3_next_integer() gives. */
#define QORV_RAN3_INTEGER_MAX 999999999

/**
 * As qorv_ran1_new(), for RAN3; seed -2147483648 is #QORV_FIXED_OVERFLOW, *engine then NULL.
 */
QORV_API qorv_status qorv_ran3_new(int32_t seed, qorv_ran3_engine** engine);
/** As qorv_ran1_copy(). */
QORV_API qorv_status qorv_ran3_copy(const qorv_ran3_engine* engine, qorv_ran3_engine** copy);
/** Frees engine; NULL is ignored. */
QORV_API void qorv_ran3_free(qorv_ran3_engine* engine);
/**
 * Restarts engine as if newly made from seed; seed -2147483648 is #QORV_FIXED_OVERFLOW, engine
 * then unchanged.
 */
QORV_API qorv_status qorv_ran3_seed(qorv_ran3_engine* engine, int32_t seed);
/** The next deviate, from 0 to 1 inclusive. */
QORV_API float qorv_ran3_next(qorv_ran3_engine* engine);
/**
 * One draw as its integer, 0 .. #QORV_RAN3_INTEGER_MAX; its deviate is that over 10^9. -1, from a
 * null engine, is no draw.
 */
QORV_API int32_t qorv_ran3_next_integer(qorv_ran3_engine* engine);
/** Fills out[0 .. n-1] with the next n deviates, vectorised in whole table passes. */
QORV_API void qorv_ran3_generate(qorv_ran3_engine* engine, float* out, size_t n);
/** As qorv_ran1_generate_parallel(), for Ran3. */
QORV_API qorv_status qorv_ran3_generate_parallel(qorv_ran3_engine* engine, float* out, size_t n,
                                                 int workers);
/** Leaves engine as n draws would, by a jump in tens of microseconds however far. */
QORV_API void qorv_ran3_discard(qorv_ran3_engine* engine, uint64_t n);
/** Whether a and b are in the same state (1) or not (0). */
QORV_API int qorv_ran3_equal(const qorv_ran3_engine* a, const qorv_ran3_engine* b);
/** As qorv_ran1_state(). */
QORV_API qorv_status qorv_ran3_state(const qorv_ran3_engine* engine, char* buffer, size_t size,
                                     size_t* length);
/** As qorv_ran1_restore(). */
QORV_API qorv_status qorv_ran3_restore(qorv_ran3_engine* engine, const char* line);

/** @} */

/** @name Engines held in the caller's memory */
/** @{ */

/**
 * The bytes that hold any engine in the caller's memory, with room to align it: a place for
 * qorv_ran1_place(), qorv_ran2_place() and qorv_ran3_place().
 */
#define QORV_ENGINE_PLACE_SIZE 576

/**
 * Makes a Ran1 engine from seed, as qorv_ran1_new() does, in place: size bytes of the caller's
 * memory, aligned for uint64_t, size at least #QORV_ENGINE_PLACE_SIZE; whatever place held is
 * replaced. #QORV_BAD_ARGUMENT for a null, misaligned or shorter place, which is then unchanged.
 * Nothing is allocated and nothing is to be freed: a copy of the place's bytes (memcpy, or a
 * language's assignment of the variable holding them) is a copy of the engine, which then goes its
 * own way. qorv_ran1_placed() gives the engine.
 */
QORV_API qorv_status qorv_ran1_place(int32_t seed, void* place, size_t size);
/**
 * The engine held in place, for any function above but qorv_ran1_free(); NULL if place holds
 * none (bytes all zero: never placed) or is not one qorv_ran1_place() takes. Where the bytes were
 * copied from another place, it first moves the engine within place to where this address aligns
 * it. The pointer is valid until the place's bytes are next copied, moved or placed.
 */
QORV_API qorv_ran1_engine* qorv_ran1_placed(void* place, size_t size);
/** As qorv_ran1_place(), for RAN2. */
QORV_API qorv_status qorv_ran2_place(int32_t seed, void* place, size_t size);
/** As qorv_ran1_placed(), for RAN2. */
QORV_API qorv_ran2_engine* qorv_ran2_placed(void* place, size_t size);
/**
 * As qorv_ran1_place(), for RAN3; seed -2147483648 is #QORV_FIXED_OVERFLOW, place then
 * unchanged.
 */
QORV_API qorv_status qorv_ran3_place(int32_t seed, void* place, size_t size);
/** As qorv_ran1_placed(), for RAN3. */
QORV_API qorv_ran3_engine* qorv_ran3_placed(void* place, size_t size);

/** @} */

/** @name Engine descriptors */
/** @{ */

/**
 * An engine's functions behind one table, for code written once for every engine: each member is
 * the engine's qorv_ranN_ function of that name, called on a `void*` that is one of its engines
 * (or its place), with the same results and failures; an engine made by one is the typed
 * functions' handle, and the other way round. A member the engine lacks is NULL:
 * generate_parallel for Ran2, which cannot jump; next_integer for Ran1, which has no integer draw.
 * Reached only through the pointers qorv_ran1_type() and the others return, so that members added
 * at the end in a later release leave old callers working.
 */
typedef struct qorv_engine_type {
  /** "Ran1", "Ran2" or "Ran3", the word its state lines begin with. */
  const char* name;
  /** The procedure the engine draws as: qorv_ran1() and the others. */
  float (*procedure)(int32_t* seed);
  /** next_integer's largest value: #QORV_RAN2_INTEGER_MAX, #QORV_RAN3_INTEGER_MAX; 0 for Ran1. */
  int32_t integer_max;
  /** qorv_ran1_new() and the others (not named new, a C++ keyword); *engine NULL on failure. */
  qorv_status (*make)(int32_t seed, void** engine);
  /** qorv_ran1_copy() and the others. */
  qorv_status (*copy)(const void* engine, void** copy);
  /** qorv_ran1_free() and the others. */
  void (*free)(void* engine);
  /** qorv_ran1_seed() and the others. */
  qorv_status (*seed)(void* engine, int32_t seed);
  /** qorv_ran1_next() and the others. */
  float (*next)(void* engine);
  /** qorv_ran2_next_integer(), qorv_ran3_next_integer(); NULL for Ran1. */
  int32_t (*next_integer)(void* engine);
  /** qorv_ran1_generate() and the others. */
  void (*generate)(void* engine, float* out, size_t n);
  /** qorv_ran1_generate_parallel(), qorv_ran3_generate_parallel(); NULL for Ran2. */
  qorv_status (*generate_parallel)(void* engine, float* out, size_t n, int workers);
  /** qorv_ran1_discard() and the others. */
  void (*discard)(void* engine, uint64_t n);
  /** qorv_ran1_equal() and the others. */
  int (*equal)(const void* a, const void* b);
  /** qorv_ran1_state() and the others. */
  qorv_status (*state)(const void* engine, char* buffer, size_t size, size_t* length);
  /** qorv_ran1_restore() and the others. */
  qorv_status (*restore)(void* engine, const char* line);
  /** qorv_ran1_place() and the others. */
  qorv_status (*place)(int32_t seed, void* place, size_t size);
  /** qorv_ran1_placed() and the others. */
  void* (*placed)(void* place, size_t size);
} qorv_engine_type;

/** Ran1's descriptor; the same pointer on every call. */
QORV_API const qorv_engine_type* qorv_ran1_type(void);
/** Ran2's descriptor; the same pointer on every call. */
QORV_API const qorv_engine_type* qorv_ran2_type(void);
/** Ran3's descriptor; the same pointer on every call. */
QORV_API const qorv_engine_type* qorv_ran3_type(void);

/**
 * Every engine's descriptor, in the order Ran1, Ran2, Ran3, then NULL: the list a program walks
 * to treat each engine alike, or to find one by name.
 */
QORV_API const qorv_engine_type* const* qorv_engine_types(void);

/**
 * A new engine of type in *engine, as type's own new function makes it from seed; freed by
 * type->free. #QORV_BAD_ARGUMENT for a null type or engine (*engine then NULL, if engine is not).
 *
 * \code
 * void* engine = NULL;
 * if (qorv_engine_new(qorv_ran3_type(), -7, &engine) == QORV_OK) {
 *   float x = qorv_ran3_type()->next(engine);
 *   qorv_ran3_type()->free(engine);
 * }
 * \endcode
 */
QORV_API qorv_status qorv_engine_new(const qorv_engine_type* type, int32_t seed, void** engine);

/** @} */

#ifdef __cplusplus
}
#endif

#endif
