#include "check.h"

#include <stdlib.h>
#include <string.h>

int check_failures = 0;

static void trim(char *text) {
  size_t n = strlen(text);
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\n' || text[n - 1] == '\r')) --n;
  text[n] = '\0';
  size_t start = strspn(text, " ");
  memmove(text, text + start, n - start + 1);
}

int read_answers(const char *path, struct answer_row *rows, int capacity) {
  FILE *file = fopen(path, "r");
  if (file == NULL) {
    perror(path);
    exit(1);
  }
  char line[512];
  int n = 0;
  while (fgets(line, sizeof line, file) != NULL && n < capacity) {
    char *arrow = strstr(line, "->");
    if (line[0] == '#' || arrow == NULL) continue;
    *arrow = '\0';
    snprintf(rows[n].question, sizeof rows[n].question, "%s", line);
    snprintf(rows[n].answer, sizeof rows[n].answer, "%s", arrow + 2);
    trim(rows[n].question);
    trim(rows[n].answer);
    ++n;
  }
  fclose(file);
  return n;
}

uint32_t bits_of(float x) {
  uint32_t bits;
  memcpy(&bits, &x, sizeof bits);
  return bits;
}
