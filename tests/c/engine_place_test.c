/* Engines held in the caller's memory: a placed engine draws as a made one, a copy of its bytes
   at any alignment is an engine of its own, and a place that cannot hold one is refused,
   unchanged. Status 1 if a check fails. */
#include <stdalign.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <qorv/qorv.h>

#include "check.h"

struct placed_type {
  const char* name;
  qorv_status (*place)(int32_t seed, void* place, size_t size);
  void* (*placed)(void* place, size_t size);
  qorv_status (*make)(int32_t seed, void** made);
  void (*free)(void* e);
  float (*next)(void* e);
};

#define PLACED_TYPE(name, Name)                                                                   \
  static void* name##_placed(void* place, size_t size) {                                          \
    return qorv_##name##_placed(place, size);                                                     \
  }                                                                                               \
  static qorv_status name##_make(int32_t seed, void** made) {                                     \
    qorv_##name##_engine* e = NULL;                                                               \
    const qorv_status status = qorv_##name##_new(seed, &e);                                       \
    *made = e;                                                                                    \
    return status;                                                                                \
  }                                                                                               \
  static void name##_free(void* e) { qorv_##name##_free(e); }                                     \
  static float name##_next(void* e) { return qorv_##name##_next(e); }                             \
  static const struct placed_type name##_type = {Name,        qorv_##name##_place, name##_placed, \
                                                 name##_make, name##_free,         name##_next};

PLACED_TYPE(ran1, "Ran1")
PLACED_TYPE(ran2, "Ran2")
PLACED_TYPE(ran3, "Ran3")

static const struct placed_type* const placed_types[] = {&ran1_type, &ran2_type, &ran3_type};

enum { draws = 5, shifts = 8 };

/* Room for a place at each of the shifts offsets, a word apart, after the first. */
static alignas(64) unsigned char memory[QORV_ENGINE_PLACE_SIZE + shifts * 8];
static alignas(8) unsigned char original[QORV_ENGINE_PLACE_SIZE];

static int all_zero(const unsigned char* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (bytes[i] != 0) return 0;
  return 1;
}

/* The next draws of engine e, as bits. */
static void next_draws(const struct placed_type* type, void* e, uint32_t out[draws]) {
  for (int i = 0; i < draws; ++i) out[i] = bits_of(type->next(e));
}

static void placed_as_made(const struct placed_type* type) {
  void* made = NULL;
  uint32_t expected[draws], got[draws];
  memset(original, 0, sizeof original);
  CHECK(type->placed(original, sizeof original) == NULL, type->name);
  CHECK(type->place(-7, original, sizeof original) == QORV_OK, type->name);
  CHECK(type->make(-7, &made) == QORV_OK, type->name);
  next_draws(type, made, expected);
  next_draws(type, type->placed(original, sizeof original), got);
  CHECK(memcmp(expected, got, sizeof got) == 0, type->name);

  /* Each copy, a word further on, draws the original's next deviates, which then draws them too. */
  for (int shift = 0; shift < shifts; ++shift) {
    unsigned char* copy = memory + 8 * shift;
    memcpy(copy, original, sizeof original);
    next_draws(type, type->placed(copy, QORV_ENGINE_PLACE_SIZE), got);
    next_draws(type, made, expected);
    CHECK(memcmp(expected, got, sizeof got) == 0, type->name);
    next_draws(type, type->placed(original, sizeof original), got);
    CHECK(memcmp(expected, got, sizeof got) == 0, type->name);
  }
  type->free(made);
}

/* A place that cannot hold an engine is refused with a message and left as it was. */
static void refused(const struct placed_type* type) {
  static const size_t short_size = QORV_ENGINE_PLACE_SIZE - 1;
  memset(memory, 0, sizeof memory);
  CHECK(type->place(1, NULL, QORV_ENGINE_PLACE_SIZE) == QORV_BAD_ARGUMENT, type->name);
  CHECK(type->place(1, memory + 4, QORV_ENGINE_PLACE_SIZE) == QORV_BAD_ARGUMENT, type->name);
  CHECK(strstr(qorv_last_message(), "place") != NULL, qorv_last_message());
  CHECK(type->place(1, memory, short_size) == QORV_BAD_ARGUMENT, type->name);
  CHECK(all_zero(memory, sizeof memory), type->name);
  CHECK(type->place(1, memory, QORV_ENGINE_PLACE_SIZE) == QORV_OK, type->name);
  CHECK(type->placed(memory, short_size) == NULL, type->name);
  CHECK(type->placed(memory + 4, QORV_ENGINE_PLACE_SIZE) == NULL, type->name);
  CHECK(type->placed(NULL, QORV_ENGINE_PLACE_SIZE) == NULL, type->name);
}

/* A failed seed leaves the engine in the place as it was. */
static void failed_seed(void) {
  uint32_t expected[draws], got[draws];
  memset(original, 0, sizeof original);
  CHECK(qorv_ran3_place(INT32_MIN, original, sizeof original) == QORV_FIXED_OVERFLOW, "Ran3");
  CHECK(all_zero(original, sizeof original), "Ran3 after the failed seed");
  CHECK(qorv_ran3_place(-3, original, sizeof original) == QORV_OK, "Ran3");
  memcpy(memory, original, sizeof original);
  CHECK(qorv_ran3_place(INT32_MIN, original, sizeof original) == QORV_FIXED_OVERFLOW, "Ran3");
  next_draws(&ran3_type, qorv_ran3_placed(memory, QORV_ENGINE_PLACE_SIZE), expected);
  next_draws(&ran3_type, qorv_ran3_placed(original, sizeof original), got);
  CHECK(memcmp(expected, got, sizeof got) == 0, "Ran3 placed over by a failed seed");
}

int main(void) {
  for (size_t i = 0; i < sizeof placed_types / sizeof placed_types[0]; ++i) {
    placed_as_made(placed_types[i]);
    refused(placed_types[i]);
  }
  failed_seed();
  if (check_failures != 0) {
    fprintf(stderr, "%d checks failed\n", check_failures);
    return 1;
  }
  return 0;
}
