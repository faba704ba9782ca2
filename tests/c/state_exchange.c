/* Saved states exchanged between languages, the C side. "write" prints, for each engine, the
   bits of the deviate that follows a saved state and the state's line; "read" restores each such
   line from standard input and checks that the engine goes on with that deviate (status 1 if
   not, or if a line is refused). The C++ and Python sides speak the same lines. */
#include <inttypes.h>
#include <stdio.h>
#include <string.h>

#include <qorv/qorv.h>

#include "check.h"

/* What each engine does with one line, written once for the three. */
#define EXCHANGE(name)                                                                           \
  static void name##_write(void) {                                                               \
    qorv_##name##_engine* e = NULL;                                                              \
    char line[QORV_STATE_LINE_MAX];                                                              \
    size_t length;                                                                               \
    if (qorv_##name##_new(-13, &e) != QORV_OK) return;                                           \
    qorv_##name##_discard(e, 1001);                                                              \
    qorv_##name##_state(e, line, sizeof line, &length);                                          \
    printf("%08" PRIx32 " %s\n", bits_of(qorv_##name##_next(e)), line);                          \
    qorv_##name##_free(e);                                                                       \
  }                                                                                              \
  static int name##_read(const char* line, uint32_t expected) {                                  \
    qorv_##name##_engine* e = NULL;                                                              \
    if (qorv_##name##_new(1, &e) != QORV_OK) return 0;                                           \
    const int ok =                                                                               \
        qorv_##name##_restore(e, line) == QORV_OK && bits_of(qorv_##name##_next(e)) == expected; \
    qorv_##name##_free(e);                                                                       \
    return ok;                                                                                   \
  }

EXCHANGE(ran1)
EXCHANGE(ran2)
EXCHANGE(ran3)

int main(int argc, char** argv) {
  if (argc == 2 && strcmp(argv[1], "write") == 0) {
    ran1_write();
    ran2_write();
    ran3_write();
    return 0;
  }
  if (argc != 2 || strcmp(argv[1], "read") != 0) return 2;
  static char text[QORV_STATE_LINE_MAX + 16];
  int lines = 0;
  while (fgets(text, sizeof text, stdin) != NULL) {
    uint32_t expected;
    if (sscanf(text, "%8" SCNx32, &expected) != 1 || strlen(text) < 10) return 1;
    const char* line = text + 9;
    int ok = 0;
    if (strncmp(line, "qorv::Ran1 ", 11) == 0) ok = ran1_read(line, expected);
    if (strncmp(line, "qorv::Ran2 ", 11) == 0) ok = ran2_read(line, expected);
    if (strncmp(line, "qorv::Ran3 ", 11) == 0) ok = ran3_read(line, expected);
    CHECK(ok, line);
    ++lines;
  }
  CHECK(lines == 3, "one line for each engine");
  return check_failures == 0 ? 0 : 1;
}
