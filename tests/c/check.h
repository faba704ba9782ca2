/* What the C tests share: a check that counts failures and says where, and the known-answer
   tables of tests/data read as the C++ tests read them. */
#ifndef QORV_TESTS_C_CHECK_H
#define QORV_TESTS_C_CHECK_H

#include <stdint.h>
#include <stdio.h>

extern int check_failures;

/* Counts a failure and prints where it is, with what the case was. */
#define CHECK(condition, what)                                                                   \
  ((condition) ? (void)0                                                                         \
               : (void)(++check_failures, fprintf(stderr, "%s:%d: %s: %s\n", __FILE__, __LINE__, \
                                                  (what), #condition)))

/* A row of a known-answer table: the question's words and the answer, without padding. */
struct answer_row {
  char question[512];
  char answer[512];
};

/* Reads the table at path into rows (at most capacity of them) and returns how many it read;
   exits with status 1 where it cannot read the file. */
int read_answers(const char *path, struct answer_row *rows, int capacity);

/* A float's bits, for exact comparison and for text that names one value only. */
uint32_t bits_of(float x);

#endif
