/*
 * Reads known-answer tables line by line for the C tests: open_answers gives the stream, and
 * next_answer splits each row at its first arrow and trims both halves.
 */
#include "check.h"

#include <stdlib.h>
#include <string.h>

int check_failures = 0;

static void trim(char* text) {
  size_t n = strlen(text);
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\n' || text[n - 1] == '\r')) --n;
  text[n] = '\0';
  /* With trailing blanks gone, an all-blank text has n and start both 0, so only the null moves.
     The ranges can overlap, hence memmove. */
  size_t start = strspn(text, " ");
  memmove(text, text + start, n - start + 1);
}

/* text into a buffer of size characters, cut to fit. */
static void copy_text(char* buffer, size_t size, const char* text) {
  size_t n = strlen(text);
  if (n >= size) n = size - 1;
  memcpy(buffer, text, n);
  buffer[n] = '\0';
}

FILE* open_answers(const char* path) {
  FILE* table = fopen(path, "r");
  if (table == NULL) {
    perror(path);
    exit(1);
  }
  return table;
}

int next_answer(FILE* table, struct answer_row* row) {
  static char line[sizeof row->question + sizeof row->answer];
  while (fgets(line, sizeof line, table) != NULL) {
    char* arrow = strstr(line, "->");
    if (line[0] == '#' || arrow == NULL) continue;
    *arrow = '\0';
    copy_text(row->question, sizeof row->question, line);
    copy_text(row->answer, sizeof row->answer, arrow + 2);
    trim(row->question);
    trim(row->answer);
    return 1;
  }
  return 0;
}

uint32_t bits_of(float x) {
  uint32_t bits;
  /* Copying the bytes avoids reading a float through an integer pointer, which aliasing rules
     forbid. */
  memcpy(&bits, &x, sizeof bits);
  return bits;
}
