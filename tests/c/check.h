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

/* A row of a known-answer table, "question -> answer", without the padding around either: long
   enough for a thousand values. */
struct answer_row {
  char question[256];
  char answer[16384];
};

/* The table at path, open for next_answer; exits with status 1 where it cannot be read. */
FILE* open_answers(const char* path);

/* Reads the next row of the table into row, passing over comments ('#'); 0 at its end. */
int next_answer(FILE* table, struct answer_row* row);

/* A float's bits, for exact comparison and for text that names one value only. */
uint32_t bits_of(float x);

#endif
