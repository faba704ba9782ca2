/* The parallel fills from C: equal to qorv_ranN_generate, values and final state, for every number
   of workers, -1 among them; the caller's errors refused before anything is drawn. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <qorv/qorv.h>

#include "check.h"

/* An engine of either type, untyped so that one table of function pointers, and one set of tests,
   serves both. */
typedef void engine;
struct parallel_type {
  const char* name;
  engine* (*make)(int32_t seed);
  void (*free)(engine* e);
  float (*next)(engine* e);
  void (*generate)(engine* e, float* out, size_t n);
  qorv_status (*generate_parallel)(engine* e, float* out, size_t n, int workers);
  int (*equal)(const engine* a, const engine* b);
};

/* Defines a wrapper for each library call, then the table that holds them. The wrappers are needed
   because calling a function through a pointer of another type is undefined; inside them void*
   converts implicitly to the typed engine pointer. */
#define PARALLEL_TYPE(name, Name)                                                                 \
  static engine* name##_make(int32_t seed) {                                                      \
    qorv_##name##_engine* e = NULL;                                                               \
    return qorv_##name##_new(seed, &e) == QORV_OK ? e : NULL;                                     \
  }                                                                                               \
  static void name##_free(engine* e) { qorv_##name##_free(e); }                                   \
  static float name##_next(engine* e) { return qorv_##name##_next(e); }                           \
  static void name##_generate(engine* e, float* out, size_t n) {                                  \
    qorv_##name##_generate(e, out, n);                                                            \
  }                                                                                               \
  static qorv_status name##_generate_parallel(engine* e, float* out, size_t n, int workers) {     \
    return qorv_##name##_generate_parallel(e, out, n, workers);                                   \
  }                                                                                               \
  static int name##_equal(const engine* a, const engine* b) { return qorv_##name##_equal(a, b); } \
  static const struct parallel_type name##_type = {Name,                                          \
                                                   name##_make,                                   \
                                                   name##_free,                                   \
                                                   name##_next,                                   \
                                                   name##_generate,                               \
                                                   name##_generate_parallel,                      \
                                                   name##_equal};

PARALLEL_TYPE(ran1, "Ran1")
PARALLEL_TYPE(ran3, "Ran3")

/* Long enough to be split over several threads, whose slices are a million values or so. */
enum { length = 3500001 };

/* Fills one array serially as the reference, then repeats the fill in parallel from a fresh engine
   of the same seed for each worker count. The reference engine is drawn from only before the loop,
   so it stays 3500002 draws on, one single and 3500001 in the fill, for every comparison. */
static void equal_to_the_serial_fill(const struct parallel_type* type) {
  /* One worker, even and odd splits, the special value -1, and 64, far more than there are slices
     of a million values in this length. */
  const int workers[] = {1, 2, 3, 7, -1, 64};
  float *serial = malloc(length * sizeof *serial), *parallel = malloc(length * sizeof *parallel);
  engine* expected = type->make(-7);
  if (serial == NULL || parallel == NULL || expected == NULL) exit(1);
  type->next(expected); /* off Ran3's table boundary */
  type->generate(expected, serial, length);
  for (size_t i = 0; i < sizeof workers / sizeof workers[0]; ++i) {
    engine* e = type->make(-7);
    /* Matches the single draw made from expected; without it the two fills would start one deviate
       apart. */
    type->next(e);
    /* Clears the previous pass's values, which are the right ones and would hide a fill that wrote
       nothing. */
    memset(parallel, 0, length * sizeof *parallel);
    CHECK(type->generate_parallel(e, parallel, length, workers[i]) == QORV_OK, type->name);
    CHECK(memcmp(parallel, serial, length * sizeof *serial) == 0, type->name);
    /* Right values are not enough: the engine must also end where the serial fill left its own, so
       that later draws agree. */
    CHECK(type->equal(e, expected), type->name);
    type->free(e);
  }
  type->free(expected);
  free(serial);
  free(parallel);
}

/* Makes each refused call on e, then compares it with before, an engine of the same seed that is
   never drawn from. */
static void errors_draw_nothing(const struct parallel_type* type) {
  engine *e = type->make(-7), *before = type->make(-7);
  /* The -1 entries are marks: a refused call that wrote to either end of the array would replace
     one. */
  float out[4] = {-1, -1, -1, -1};
  /* Leaves out -1, which the fill accepts; 0 and anything below -1 are refused. */
  const int refused[] = {0, -2, -1000};
  for (size_t i = 0; i < sizeof refused / sizeof refused[0]; ++i) {
    CHECK(type->generate_parallel(e, out, 4, refused[i]) == QORV_BAD_ARGUMENT, type->name);
    CHECK(strstr(qorv_last_message(), "workers") != NULL, type->name);
  }
  CHECK(type->generate_parallel(e, NULL, 4, 2) == QORV_BAD_ARGUMENT, type->name);
  CHECK(type->generate_parallel(NULL, out, 4, 2) == QORV_BAD_ARGUMENT, type->name);
  /* One comparison after all the refused calls is enough, since a draw in any of them would leave
     e out of step. */
  CHECK(type->equal(e, before) && out[0] == -1 && out[3] == -1, type->name);
  /* A null output is an error only when there are values to write: with n of 0 the call succeeds
     and draws nothing. */
  CHECK(type->generate_parallel(e, NULL, 0, 2) == QORV_OK && type->equal(e, before), type->name);
  type->free(e);
  type->free(before);
}

int main(void) {
  const struct parallel_type* const types[] = {&ran1_type, &ran3_type};
  /* The bound is the number of entries in types and must change with it. A failed CHECK does not
     stop the run, so both engines are tested before the count decides the exit status. */
  for (size_t i = 0; i < 2; ++i) {
    equal_to_the_serial_fill(types[i]);
    errors_draw_nothing(types[i]);
  }
  CHECK(strcmp(qorv_status_name(QORV_NO_THREAD), "NO_THREAD") == 0, "status name");
  if (check_failures != 0) {
    fprintf(stderr, "%d checks failed\n", check_failures);
    return 1;
  }
  return 0;
}
