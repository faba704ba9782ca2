/* <qorv/qorv.h> from C: the known answers through every path, the saved states, and every
   failure each function reports, by status or to the handler.
   Usage: c_interface_test DATA_DIR */
#include <inttypes.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <qorv/qorv.h>

#include "check.h"

/* The engines' own descriptors, so that each check is written once for all of them. */
typedef void engine;
/* The NULL-terminated list from qorv_engine_types and its length. main sets both before the first
   check, and the loops over engines depend on them. */
static const qorv_engine_type* const* engine_types;
static int engine_type_count;

/* NULL for a name no descriptor has; the callers count that as a failed check and skip the row. */
static const qorv_engine_type* engine_type_named(const char* name) {
  for (int i = 0; i < engine_type_count; ++i) {
    if (strcmp(engine_types[i]->name, name) == 0) return engine_types[i];
  }
  return NULL;
}

/* The program's one argument, copied by main before any data file is opened. */
static char data_dir[1024];

/* The path is built in a static buffer that the next call overwrites, so a caller must open the
   file before asking for another name. */
static const char* data_file(const char* name) {
  static char path[1200];
  snprintf(path, sizeof path, "%s/%s", data_dir, name);
  return path;
}

/* The procedure's deviates from a negative seed, the seed passed on from call to call, and an
   engine's from the same seed by single draws, by generate in one call, and by discard then a
   draw; n of them into out, one array for each path. */
enum path { by_procedure, by_next, by_generate, by_discard, path_count };
/* Indexed by enum path, so the order here must follow the enumerators. */
static const char* const path_names[path_count] = {"procedure", "next", "generate", "discard"};

/* If the engine cannot be made, only the procedure's array is filled and the others keep their old
   contents. Seeding again between paths must wipe out the draws made before, so a seed function
   that left something behind would show up as differing deviates. */
static void draw_by_every_path(const qorv_engine_type* type, int32_t seed, float* out[], size_t n) {
  int32_t variable = seed;
  for (size_t i = 0; i < n; ++i) out[by_procedure][i] = type->procedure(&variable);
  engine* e = NULL;
  if (type->make(seed, &e) != QORV_OK) return;
  for (size_t i = 0; i < n; ++i) out[by_next][i] = type->next(e);
  type->seed(e, seed);
  type->generate(e, out[by_generate], n);
  /* Element i comes from a fresh start that skips i deviates, so the skips run from 0, which must
     change nothing, up to n - 1. */
  for (size_t i = 0; i < n; ++i) {
    type->seed(e, seed);
    type->discard(e, i);
    out[by_discard][i] = type->next(e);
  }
  type->free(e);
}

/* Each row of engine_answers.txt is the 10000th deviate from a negative seed. */
static void ten_thousandth_deviates(void) {
  /* Must match the position of the deviate that the answer file records. */
  enum { draws = 10000 };
  /* Static because four arrays of 10000 floats are a lot for the stack. */
  static float values[path_count][draws];
  float* out[path_count] = {values[0], values[1], values[2], values[3]};
  static struct answer_row row;
  FILE* table = open_answers(data_file("engine_answers.txt"));
  int checked = 0;
  while (next_answer(table, &row)) {
    char name[16];
    int32_t seed;
    const qorv_engine_type* type =
        sscanf(row.question, "%15s %d", name, &seed) == 2 ? engine_type_named(name) : NULL;
    /* When the question cannot be parsed, type is NULL and the && keeps the unset seed from being
       read. The seed must be negative because the procedure keeps its state between calls, and
       only a negative seed restarts it whatever earlier rows left behind. */
    CHECK(type != NULL && seed < 0, row.question);
    if (type == NULL || seed >= 0) continue;
    ++checked;
    /* Compared as bits, so a deviate that differs in its last place fails; no tolerance is
       allowed. */
    const uint32_t answer = bits_of(strtof(row.answer, NULL));
    /* discard's path only for the last draw: 10000 restarts would be slow for Ran2. */
    int32_t variable = seed;
    float value = 0;
    for (int i = 0; i < draws; ++i) value = type->procedure(&variable);
    CHECK(bits_of(value) == answer, row.question);
    /* e is used for single draws and then, seeded again, for generate; jumped reaches the same
       place by discard. */
    engine *e = NULL, *jumped = NULL;
    CHECK(type->make(seed, &e) == QORV_OK && type->make(seed, &jumped) == QORV_OK, row.question);
    for (int i = 0; i < draws; ++i) value = type->next(e);
    CHECK(bits_of(value) == answer, row.question);
    type->seed(e, seed);
    type->generate(e, out[by_generate], draws);
    CHECK(bits_of(out[by_generate][draws - 1]) == answer, row.question);
    /* Skipping 9999 deviates makes the next one the 10000th. */
    type->discard(jumped, draws - 1);
    CHECK(bits_of(type->next(jumped)) == answer, row.question);
    /* Both engines have now passed 10000 deviates, one by generate and one by a jump and a draw,
       so their whole states must agree and not just the last value. */
    CHECK(type->equal(e, jumped), row.question);
    type->free(e);
    type->free(jumped);
  }
  fclose(table);
  /* Without this, an empty or wholly unreadable table would pass with nothing checked. */
  CHECK(checked > 0, "engine_answers.txt has rows");
}

/* Each "deviates" row of sequence_answers.txt holds the first 1000 deviates' bits: through every
   path, the procedure's for the negative seeds, whose call re-initialises it in any process.
   Each "integers" row holds the integers of Ran2 and Ran3. */
static void first_thousand(void) {
  /* The number of answers a row must hold; a shorter row fails the check on n below. */
  enum { count = 1000 };
  static float values[path_count][count];
  float* out[path_count] = {values[0], values[1], values[2], values[3]};
  static struct answer_row row;
  FILE* table = open_answers(data_file("sequence_answers.txt"));
  int checked = 0;
  while (next_answer(table, &row)) {
    char procedure[16], name[16], kind[32];
    int32_t seed;
    /* Rows whose question has another form are passed over without a failure. */
    if (sscanf(row.question, "%15s %d %31s", procedure, &seed, kind) != 3) continue;
    /* Keeps what follows the first three letters: RAN2 becomes Ran2, the name its descriptor
       carries. */
    snprintf(name, sizeof name, "Ran%s", procedure + 3);
    const qorv_engine_type* type = engine_type_named(name);
    CHECK(type != NULL, row.question);
    if (type == NULL) continue;
    const int deviates = strcmp(kind, "deviates") == 0, integers = strcmp(kind, "integers") == 0;
    if (!deviates && !integers) continue; /* the hashes of a million */
    uint32_t answers[count];
    const char* text = row.answer;
    int n = 0, used = 0;
    /* Deviates are written as hexadecimal bits, integers in decimal. %n gives the characters
       consumed, so text moves on to the next number; the loop stops at the first thing that is not
       one. */
    while (n < count &&
           sscanf(text, deviates ? "%" SCNx32 "%n" : "%" SCNu32 "%n", &answers[n], &used) == 1) {
      text += used;
      ++n;
    }
    CHECK(n == count, row.question);
    ++checked;
    if (integers) {
      int32_t got[count];
      engine* e = NULL;
      /* An integers row for an engine without an integer draw is a failure, and the row is then
         left before the null function pointer is called. */
      CHECK(type->next_integer != NULL, row.question);
      if (type->next_integer == NULL || type->make(seed, &e) != QORV_OK) continue;
      for (int i = 0; i < count; ++i) got[i] = type->next_integer(e);
      type->free(e);
      for (int i = 0; i < n; ++i) CHECK((uint32_t)got[i] == answers[i], row.question);
      continue;
    }
    draw_by_every_path(type, seed, out, count);
    /* For a seed that is not negative the procedure's result depends on its state from earlier
       calls, so that path is left out and the comparison starts at by_next. */
    for (int p = seed < 0 ? by_procedure : by_next; p < path_count; ++p) {
      int wrong = 0;
      /* Mismatches are counted first, so a path that goes wrong early gives one failed check and a
         total, not up to 1000 failures. Only the n answers actually parsed are compared. */
      for (int i = 0; i < n; ++i) wrong += bits_of(out[p][i]) != answers[i];
      CHECK(wrong == 0, path_names[p]);
      if (wrong != 0) fprintf(stderr, "  %s: %d of %d deviates differ\n", row.question, wrong, n);
    }
  }
  fclose(table);
  CHECK(checked > 0, "sequence_answers.txt has rows");
}

/* The raw integers are the deviates' own: u / 714025 and u / 10^9, rounded once. */
static void integers(void) {
  /* Two engines from the same seed run in step: the first gives the integers, the second the
     deviates those integers must produce. */
  qorv_ran2_engine *ran2a = NULL, *ran2b = NULL;
  qorv_ran3_engine *ran3a = NULL, *ran3b = NULL;
  CHECK(qorv_ran2_new(-7, &ran2a) == QORV_OK && qorv_ran2_new(-7, &ran2b) == QORV_OK, "Ran2");
  CHECK(qorv_ran3_new(-7, &ran3a) == QORV_OK && qorv_ran3_new(-7, &ran3b) == QORV_OK, "Ran3");
  for (int i = 0; i < 1000; ++i) {
    const int32_t u2 = qorv_ran2_next_integer(ran2a), u3 = qorv_ran3_next_integer(ran3a);
    CHECK(u2 >= 0 && u2 <= QORV_RAN2_INTEGER_MAX, "Ran2 integer in range");
    CHECK(u3 >= 0 && u3 <= QORV_RAN3_INTEGER_MAX, "Ran3 integer in range");
    /* u2 is below 2^24, so it converts to float exactly and the product is the only rounding. */
    CHECK(qorv_ran2_next(ran2b) == (float)u2 * (float)(1.0 / 714025), "Ran2 integer's deviate");
    /* u3 can be larger than 2^24, beyond which a float cannot hold every integer, so the product
       is formed in double and then rounded to float. */
    CHECK(qorv_ran3_next(ran3b) == (float)((double)u3 * (float)(1.0 / 1e9)),
          "Ran3 integer's deviate");
  }
  qorv_ran2_free(ran2a);
  qorv_ran2_free(ran2b);
  qorv_ran3_free(ran3a);
  qorv_ran3_free(ran3b);
}

/* The descriptors: listed in order, the members an engine lacks NULL, and those it has its own,
   down to the functions no answer file reaches (the parallel fill, the place) and the generic
   new. */
static void descriptors(void) {
  /* An integer_max of 0 stands for an engine without an integer draw; parallel says whether
     generate_parallel must be present. */
  struct {
    const qorv_engine_type* type;
    const char* name;
    int32_t integer_max;
    int parallel;
  } const expected[] = {{qorv_ran1_type(), "Ran1", 0, 1},
                        {qorv_ran2_type(), "Ran2", QORV_RAN2_INTEGER_MAX, 0},
                        {qorv_ran3_type(), "Ran3", QORV_RAN3_INTEGER_MAX, 1}};
  enum { n = 300 };
  CHECK(engine_type_count == 3, "three descriptors before the NULL");
  /* Also bounded by the real count, so a list that is too short fails the check above but is not
     read past its end. */
  for (int t = 0; t < 3 && t < engine_type_count; ++t) {
    const qorv_engine_type* type = engine_types[t];
    CHECK(type == expected[t].type && strcmp(type->name, expected[t].name) == 0, expected[t].name);
    /* The two members must agree: next_integer is set exactly when integer_max is not 0. */
    CHECK(type->integer_max == expected[t].integer_max &&
              (type->next_integer != NULL) == (expected[t].integer_max != 0),
          "an integer draw where the engine has one");
    CHECK((type->generate_parallel != NULL) == expected[t].parallel,
          "a parallel fill where the engine jumps");

    /* One engine from the type's own make and one from the generic function, with the same seed.
       They stay in equal states through the checks below, which the parallel comparison needs. */
    engine *made = NULL, *generic = NULL;
    CHECK(type->make(-6, &made) == QORV_OK, type->name);
    CHECK(qorv_engine_new(type, -6, &generic) == QORV_OK && type->equal(made, generic),
          "qorv_engine_new as the type's own new");
    if (type->generate_parallel != NULL) {
      float serial[n], parallel[n];
      type->generate(made, serial, n);
      /* Since the engines start equal, the two fills must give the same bytes and also leave equal
         states; a fill that gave the right deviates but stopped at the wrong place would fail on
         equal. */
      CHECK(type->generate_parallel(generic, parallel, n, 2) == QORV_OK &&
                memcmp(serial, parallel, sizeof serial) == 0 && type->equal(made, generic),
            "generate_parallel as generate");
    }
    /* An array of uint64_t gives the place its alignment, and the zeros are what placed must
       recognise as holding no engine, so this is checked before place is called. */
    uint64_t place[QORV_ENGINE_PLACE_SIZE / sizeof(uint64_t)] = {0};
    CHECK(type->placed(place, sizeof place) == NULL, "an empty place holds no engine");
    type->seed(made, 11);
    /* The engine made in the place must equal one seeded with 11 in the ordinary way. It lives in
       the local array and is not passed to free. */
    CHECK(type->place(11, place, sizeof place) == QORV_OK &&
              type->equal(type->placed(place, sizeof place), made),
          "place as new");
    type->free(made);
    type->free(generic);
  }

  /* An address that is not NULL, so that finding NULL in e afterwards proves the failing call
     stored it. */
  static int not_an_engine;
  engine* e = &not_an_engine;
  CHECK(qorv_engine_new(NULL, 1, &e) == QORV_BAD_ARGUMENT && e == NULL, "a null type");
  CHECK(qorv_engine_new(qorv_ran1_type(), 1, NULL) == QORV_BAD_ARGUMENT, "a null engine");
  e = &not_an_engine;
  /* Ran3 cannot be seeded with INT32_MIN, whose negation, 2147483648, is one more than an int32_t
     can hold. */
  CHECK(qorv_engine_new(qorv_ran3_type(), INT32_MIN, &e) == QORV_FIXED_OVERFLOW && e == NULL,
        "Ran3's overflowing seed");
}

/* Saving and restoring, copying and reseeding, for each engine, and every line refused. */
static void states(void) {
  for (int t = 0; t < engine_type_count; ++t) {
    const qorv_engine_type* type = engine_types[t];
    engine *e = NULL, *other = NULL, *copy = NULL;
    /* other starts from a different seed, so it can equal e later only because restore worked. The
       123 deviates skipped put e at a state that is not simply a new engine's. */
    CHECK(type->make(-11, &e) == QORV_OK && type->make(5, &other) == QORV_OK, type->name);
    type->discard(e, 123);

    size_t length = 0;
    /* A null buffer of size 0 asks for the length alone. The length leaves out the terminating
       null, hence the strict comparison below and the length + 1 passed when the line is really
       written. */
    CHECK(type->state(e, NULL, 0, &length) == QORV_SHORT_BUFFER && length > 0, type->name);
    CHECK(length < QORV_STATE_LINE_MAX, type->name);
    char line[QORV_STATE_LINE_MAX], short_line[QORV_STATE_LINE_MAX];
    memset(short_line, 'x', sizeof short_line);
    size_t short_length = 0;
    /* A buffer of exactly length bytes lacks room for the terminator. The call must still report
       the length, and the x in the first byte shows that no partial line was written. */
    CHECK(type->state(e, short_line, length, &short_length) == QORV_SHORT_BUFFER &&
              short_length == length && short_line[0] == 'x',
          type->name);
    CHECK(type->state(e, line, length + 1, &length) == QORV_OK && strlen(line) == length,
          type->name);
    char name[16];
    /* The prefix is the qualified name and one space, such as "qorv::Ran1 "; state_line_text and
       the altered lines below depend on that layout. */
    snprintf(name, sizeof name, "qorv::%s ", type->name);
    CHECK(strncmp(line, name, strlen(name)) == 0 && strchr(line, '\n') == NULL, line);

    /* A restored engine, and a copy, go on as the saved one does. */
    CHECK(type->restore(other, line) == QORV_OK && type->equal(other, e), type->name);
    CHECK(type->copy(e, &copy) == QORV_OK && type->equal(copy, e), type->name);
    /* Equal states must also draw alike, so one deviate is taken from each of the three engines. */
    const float next = type->next(e);
    CHECK(bits_of(type->next(other)) == bits_of(next) && bits_of(type->next(copy)) == bits_of(next),
          type->name);

    /* Every line that is not exactly one saved state leaves the engine as it was. */
    char with_newline[QORV_STATE_LINE_MAX + 2], followed[QORV_STATE_LINE_MAX + 4],
        cut[QORV_STATE_LINE_MAX], wrong_name[QORV_STATE_LINE_MAX];
    snprintf(with_newline, sizeof with_newline, "%s\n", line);
    snprintf(followed, sizeof followed, "%s\nx", line);
    /* Ends before the last space, which removes the final field and leaves the rest intact. */
    snprintf(cut, sizeof cut, "%.*s", (int)(strrchr(line, ' ') - line), line); /* a field short */
    snprintf(wrong_name, sizeof wrong_name, "%s", line);
    /* "qorv::Ran" takes up indices 0 to 8, so index 9 is the engine's digit: Ran3 becomes Ran1,
       and Ran1 and Ran2 become Ran3. The fields that follow are unchanged, so the name alone must
       cause the refusal. */
    wrong_name[9] = wrong_name[9] == '3' ? '1' : '3'; /* another engine's name */
    /* type->name by itself lacks both the qorv:: prefix and the fields. */
    const char* const refused[] = {"", "\n", type->name, followed, cut, wrong_name};
    for (size_t i = 0; i < sizeof refused / sizeof refused[0]; ++i) {
      engine* before = NULL;
      /* Taken anew for each line, so that a refusal which altered the engine is pinned to the line
         that did it. */
      CHECK(type->copy(other, &before) == QORV_OK, type->name);
      CHECK(type->restore(other, refused[i]) == QORV_BAD_STATE, refused[i]);
      CHECK(type->equal(other, before), refused[i]);
      CHECK(strlen(qorv_last_message()) > 0, refused[i]);
      type->free(before);
    }
    /* One newline at the end is accepted, while the same newline followed by x was refused above. */
    CHECK(type->restore(other, with_newline) == QORV_OK, "a trailing newline is taken");

    /* Seeding restarts as a new engine from the seed. */
    engine* fresh = NULL;
    /* e has been advanced well past its start, so equality with a new engine shows that seed
       replaces the whole state. */
    CHECK(type->make(-3, &fresh) == QORV_OK && type->seed(e, -3) == QORV_OK, type->name);
    CHECK(type->equal(e, fresh), type->name);

    CHECK(type->restore(e, NULL) == QORV_BAD_ARGUMENT &&
              type->state(e, line, sizeof line, NULL) == QORV_BAD_ARGUMENT,
          type->name);
    type->free(e);
    type->free(other);
    type->free(copy);
    type->free(fresh);
    type->free(NULL);
  }
}

/* The text a row of state_lines.txt stands for, given a saved line; its length in *length, since
   it may hold a null. */
static void state_line_text(const char* pattern, const char* line, char* text, size_t* length) {
  /* The text after the first space. The line must contain one, as the lines written by state do. */
  const char* const fields = strchr(line, ' ') + 1;
  size_t n = 0;
  while (*pattern != '\0') {
    if (strncmp(pattern, "{line}", 6) == 0) {
      n += (size_t)sprintf(text + n, "%s", line);
      pattern += 6;
    } else if (strncmp(pattern, "{name}", 6) == 0) {
      /* Everything before that space: for a Ran1 line, the ten characters of "qorv::Ran1". */
      n += (size_t)sprintf(text + n, "%.*s", (int)(fields - 1 - line), line);
      pattern += 6;
    } else if (strncmp(pattern, "{fields}", 8) == 0) {
      n += (size_t)sprintf(text + n, "%s", fields);
      pattern += 8;
    } else if (strncmp(pattern, "\\x", 2) == 0) {
      /* Exactly two hexadecimal digits must follow \x, since the pattern moves on four characters:
         \x0a becomes the single byte 10. \x00 puts a null inside the text, which is why the length
         is returned separately. */
      char hex[3] = {pattern[2], pattern[3], '\0'};
      text[n++] = (char)strtol(hex, NULL, 16);
      pattern += 4;
    } else {
      text[n++] = *pattern++;
    }
  }
  /* Terminated for restore, but the terminator is not counted in the length. */
  text[n] = '\0';
  *length = n;
}

/* The lines every language takes or refuses, restored from C. A C string ends at its first null,
   so the rows with one inside are for the readers given a length. */
static void state_line_table(void) {
  for (int t = 0; t < engine_type_count; ++t) {
    const qorv_engine_type* type = engine_types[t];
    /* saved is 100 deviates on from seed -7 and before is new from -8. Because they differ, a
       restore that took effect can be told from one that left the engine alone. */
    engine *saved = NULL, *before = NULL, *e = NULL;
    char line[QORV_STATE_LINE_MAX];
    size_t length;
    CHECK(type->make(-7, &saved) == QORV_OK && type->make(-8, &before) == QORV_OK, type->name);
    type->discard(saved, 100);
    CHECK(type->state(saved, line, sizeof line, &length) == QORV_OK, type->name);
    FILE* table = fopen(data_file("state_lines.txt"), "r");
    CHECK(table != NULL, "state_lines.txt");
    char row[256];
    int rows = 0;
    while (table != NULL && fgets(row, sizeof row, table) != NULL) {
      row[strcspn(row, "\n")] = '\0';
      if (row[0] == '#' || row[0] == '\0') continue;
      const int accepted = strncmp(row, "accept", 6) == 0;
      /* A row that begins with neither word is a failure, so a misspelt row cannot pass unnoticed
         as a refusal. */
      CHECK(accepted || strncmp(row, "reject", 6) == 0, row);
      static char text[4 * QORV_STATE_LINE_MAX];
      /* Both words have six letters, so the pattern starts at the seventh index when a space
         follows. A bare "reject" leaves an empty pattern, which stands for the empty line. */
      state_line_text(row[6] == ' ' ? row + 7 : row + 6, line, text, &length);
      ++rows;
      /* A null inside the text makes strlen stop early. Such a row has already been counted, but
         it is not tried here. */
      if (strlen(text) != length) continue;
      /* Each row works on its own copy of before, so no row sees what an earlier one restored. */
      CHECK(type->copy(before, &e) == QORV_OK, type->name);
      CHECK((type->restore(e, text) == QORV_OK) == accepted, row);
      /* An accepted line must bring the engine to the saved state, and a refused one must leave it
         equal to before. */
      CHECK(type->equal(e, accepted ? saved : before), row);
      type->free(e);
    }
    CHECK(rows > 0, "rows in state_lines.txt");
    if (table != NULL) fclose(table);
    type->free(saved);
    type->free(before);
  }
}

/* What note_condition last received. The checks set the count to 0 before a call, so afterwards it
   tells how often that call reached the handler. */
static int handled_count;
static qorv_status handled_condition;
static char handled_message[256];

/* Records the condition and returns, so the function that raised it goes on to its fallback
   result, which can then be checked. The message is copied so that it can be compared after the
   call. */
static void note_condition(qorv_status condition, const char* message) {
  ++handled_count;
  handled_condition = condition;
  snprintf(handled_message, sizeof handled_message, "%s", message);
}

/* A NaN is the only value that does not equal itself. */
static int is_nan(float x) { return x != x; }

/* Every condition: by status from the engines and the _status forms, and to a handler that
   returns from the procedures, which then return NaN and leave their seed or results alone. */
static void conditions(void) {
  /* Any address but NULL will do: the failing call must replace it with NULL, and the pointer is
     never used as an engine. */
  qorv_ran3_engine* ran3 = (qorv_ran3_engine*)&handled_count;
  CHECK(qorv_ran3_new(INT32_MIN, &ran3) == QORV_FIXED_OVERFLOW && ran3 == NULL, "new");
  /* 16 is the length of the prefix "fixed overflow: "; the wording after it is left open. */
  CHECK(strncmp(qorv_last_message(), "fixed overflow: ", 16) == 0, qorv_last_message());
  CHECK(qorv_ran1_new(0, NULL) == QORV_BAD_ARGUMENT &&
            qorv_ran2_new(0, NULL) == QORV_BAD_ARGUMENT &&
            qorv_ran3_new(0, NULL) == QORV_BAD_ARGUMENT,
        "nowhere to put the engine");

  /* before keeps the state from ahead of the failed seed call, for the comparison that follows it. */
  qorv_ran3_engine *seeded = NULL, *before = NULL;
  CHECK(qorv_ran3_new(-5, &seeded) == QORV_OK && qorv_ran3_copy(seeded, &before) == QORV_OK,
        "Ran3");
  CHECK(qorv_ran3_seed(seeded, INT32_MIN) == QORV_FIXED_OVERFLOW, "seed");
  CHECK(qorv_ran3_equal(seeded, before), "a seed that overflows leaves the engine as it was");
  qorv_ran3_free(seeded);
  qorv_ran3_free(before);

  /* A seed that overflows leaves RAN3 uninitialised: the next call starts from its own seed. */
  int32_t seed = INT32_MIN;
  float result = 0;
  CHECK(qorv_ran3_status(&seed, &result) == QORV_FIXED_OVERFLOW && is_nan(result) &&
            seed == INT32_MIN,
        "RAN3 status");
  qorv_ran3_engine* fresh = NULL;
  CHECK(qorv_ran3_new(7, &fresh) == QORV_OK, "Ran3");
  seed = 7;
  /* Seed 7 is positive, which would normally carry on an existing sequence. After the failed start
     there is none, so RAN3 begins from 7, gives the first deviate of an engine seeded with 7 and
     sets the seed to 1. */
  CHECK(qorv_ran3_status(&seed, &result) == QORV_OK && seed == 1 &&
            bits_of(result) == bits_of(qorv_ran3_next(fresh)),
        "RAN3 after its condition");
  qorv_ran3_free(fresh);

  const float data[] = {1, 2, 3};
  /* Set to 0 so that finding NaN proves the call wrote each result. */
  float r[6] = {0, 0, 0, 0, 0, 0};
  /* The last index would be INT32_MAX - 1 + 3 - 1, which is INT32_MAX + 1. */
  CHECK(qorv_fmoment_status(data, INT32_MAX - 1, 3, 1, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]) ==
            QORV_FIXED_OVERFLOW,
        "FMOMENT bounds past the end");
  for (int i = 0; i < 6; ++i) CHECK(is_nan(r[i]), "FMOMENT results after a condition");
  CHECK(qorv_fmoment_status(data, 1, -1, 1, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]) ==
            QORV_BAD_ARGUMENT,
        "FMOMENT negative extent");
  CHECK(qorv_fmoment_status(data, 1, 3, 1, NULL, &r[1], &r[2], &r[3], &r[4], &r[5]) ==
            QORV_BAD_ARGUMENT,
        "FMOMENT null result");

  /* A handler that returns. */
  CHECK(qorv_set_condition_handler(note_condition) == qorv_default_condition_handler, "handler");
  /* Back to the seed that overflows, and it must still hold that value after the call. */
  seed = INT32_MIN;
  handled_count = 0;
  CHECK(is_nan(qorv_ran3(&seed)) && seed == INT32_MIN, "RAN3 after a handler that returns");
  CHECK(handled_count == 1 && handled_condition == QORV_FIXED_OVERFLOW, "RAN3's condition");
  /* The handler and qorv_last_message must give the same text. */
  CHECK(strcmp(handled_message, qorv_last_message()) == 0 &&
            strncmp(handled_message, "fixed overflow: ", 16) == 0,
        handled_message);
  /* The last index is lower + extent - 1. The third row ends at INT32_MAX itself, which is refused
     too. The second has a negative extent but its end, INT32_MIN - 2, is out of range, so overflow
     takes precedence; in the fourth the end is -2, which fits, and the extent is what is reported. */
  struct {
    int32_t lower, extent;
    qorv_status condition;
  } const moments[] = {{INT32_MAX - 1, 3, QORV_FIXED_OVERFLOW},
                       {INT32_MIN, -1, QORV_FIXED_OVERFLOW},
                       {INT32_MAX, 1, QORV_FIXED_OVERFLOW},
                       {1, -2, QORV_BAD_ARGUMENT}};
  for (size_t i = 0; i < sizeof moments / sizeof moments[0]; ++i) {
    /* Cleared for each row, or the NaNs of the row before would satisfy the check. */
    for (int k = 0; k < 6; ++k) r[k] = 0;
    handled_count = 0;
    qorv_fmoment(data, moments[i].lower, moments[i].extent, 1, &r[0], &r[1], &r[2], &r[3], &r[4],
                 &r[5]);
    CHECK(handled_count == 1 && handled_condition == moments[i].condition, handled_message);
    for (int k = 0; k < 6; ++k) CHECK(is_nan(r[k]), "FMOMENT results after its handler");
  }
  /* Bounds that end just inside the range raise nothing. */
  handled_count = 0;
  /* The last index is INT32_MAX - 3 + 3 - 1 = INT32_MAX - 1, the largest accepted. The mean of 1,
     2 and 3 is then computed as usual. */
  qorv_fmoment(data, INT32_MAX - 3, 3, 1, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
  CHECK(handled_count == 0 && r[0] == 2, "FMOMENT up to INT32_MAX - 1");
  /* Setting a handler returns the one it replaces, so the second call shows that the first NULL
     installed the default. The checks that follow start from that default. */
  CHECK(qorv_set_condition_handler(NULL) == note_condition, "the handler replaced");
  CHECK(qorv_set_condition_handler(NULL) == qorv_default_condition_handler, "NULL: the default");
}

/* A null pointer for each argument that takes one. A function that returns a status returns
   QORV_BAD_ARGUMENT; one that returns a value or nothing hands QORV_BAD_ARGUMENT to the handler
   and, when it returns, gives what cannot pass for a result. Each row's call says whether the
   function gave what it must; handled is whether the handler was to be called. */
struct null_row {
  const char* what;
  /* Nonzero when the function gave what it must; check_null_rows looks at the handler separately. */
  int (*call)(const qorv_engine_type* type, engine* e);
  /* Compared with the number of handler calls, so 1 also means not twice. */
  int handled;
};

static int null_procedure(const qorv_engine_type* t, engine* e) {
  (void)e;
  return is_nan(t->procedure(NULL));
}
static int null_next(const qorv_engine_type* t, engine* e) {
  (void)e;
  return is_nan(t->next(NULL));
}
static int null_engine_generate(const qorv_engine_type* t, engine* e) {
  (void)e;
  /* Zeros beforehand, so NaN at both ends shows that the fill reached the first and the last
     element. */
  float out[3] = {0, 0, 0};
  t->generate(NULL, out, 3);
  return is_nan(out[0]) && is_nan(out[2]);
}
/* There is no output to look at, so the row rests on the handler's count and on the engine being
   unchanged at the end. */
static int null_out_generate(const qorv_engine_type* t, engine* e) {
  t->generate(e, NULL, 3);
  return 1;
}
/* With a count of 0 a null array is allowed, so its row expects no handler call. */
static int null_out_generate_nothing(const qorv_engine_type* t, engine* e) {
  t->generate(e, NULL, 0);
  return 1;
}
static int null_discard(const qorv_engine_type* t, engine* e) {
  (void)e;
  t->discard(NULL, 5);
  return 1;
}
/* NULL equals no engine, whichever side it is on, and the handler is called in both cases. */
static int null_second_equal(const qorv_engine_type* t, engine* e) { return !t->equal(e, NULL); }
static int null_first_equal(const qorv_engine_type* t, engine* e) { return !t->equal(NULL, e); }
static int null_seed(const qorv_engine_type* t, engine* e) {
  (void)e;
  return t->seed(NULL, 3) == QORV_BAD_ARGUMENT;
}
static int null_new(const qorv_engine_type* t, engine* e) {
  (void)e;
  return t->make(3, NULL) == QORV_BAD_ARGUMENT;
}
static int null_copied(const qorv_engine_type* t, engine* e) {
  /* Starts as a real engine, so the NULL found afterwards must have been stored by the failed
     copy. */
  engine* copy = e;
  return t->copy(NULL, &copy) == QORV_BAD_ARGUMENT && copy == NULL;
}
static int null_copy(const qorv_engine_type* t, engine* e) {
  return t->copy(e, NULL) == QORV_BAD_ARGUMENT;
}
static int null_state_engine(const qorv_engine_type* t, engine* e) {
  char line[QORV_STATE_LINE_MAX];
  size_t length;
  (void)e;
  return t->state(NULL, line, sizeof line, &length) == QORV_BAD_ARGUMENT;
}
static int null_state_buffer(const qorv_engine_type* t, engine* e) {
  size_t length;
  /* A null buffer is refused once its size is not 0; with size 0 it is the request for the length
     that states makes. */
  return t->state(e, NULL, 5, &length) == QORV_BAD_ARGUMENT;
}
static int null_state_length(const qorv_engine_type* t, engine* e) {
  char line[QORV_STATE_LINE_MAX];
  return t->state(e, line, sizeof line, NULL) == QORV_BAD_ARGUMENT;
}
static int null_restore_engine(const qorv_engine_type* t, engine* e) {
  char line[QORV_STATE_LINE_MAX];
  size_t length;
  /* The line is a valid one, so the null engine is the only reason left for the refusal. */
  return t->state(e, line, sizeof line, &length) == QORV_OK &&
         t->restore(NULL, line) == QORV_BAD_ARGUMENT;
}
static int null_restore_line(const qorv_engine_type* t, engine* e) {
  return t->restore(e, NULL) == QORV_BAD_ARGUMENT;
}
static int null_free(const qorv_engine_type* t, engine* e) {
  (void)e;
  t->free(NULL);
  return 1;
}
static int null_ran2_integer(const qorv_engine_type* t, engine* e) {
  (void)t, (void)e;
  /* -1 cannot be mistaken for a draw, as the integers start at 0. */
  return qorv_ran2_next_integer(NULL) == -1;
}
static int null_ran3_integer(const qorv_engine_type* t, engine* e) {
  (void)t, (void)e;
  return qorv_ran3_next_integer(NULL) == -1;
}
static int null_status_seed(const qorv_engine_type* t, engine* e) {
  float result = 0;
  (void)t, (void)e;
  return qorv_ran1_status(NULL, &result) == QORV_BAD_ARGUMENT && is_nan(result) &&
         qorv_ran2_status(NULL, &result) == QORV_BAD_ARGUMENT &&
         qorv_ran3_status(NULL, &result) == QORV_BAD_ARGUMENT;
}
static int null_status_result(const qorv_engine_type* t, engine* e) {
  int32_t seed = 5;
  (void)t, (void)e;
  /* The seed must stay at 5: the missing result has to be noticed before the seed is changed. */
  return qorv_ran1_status(&seed, NULL) == QORV_BAD_ARGUMENT && seed == 5;
}
static int null_moments_data(const qorv_engine_type* t, engine* e) {
  float r[6] = {0, 0, 0, 0, 0, 0};
  (void)t, (void)e;
  /* The status form reports the null data by its return value, yet must still set all six results
     to NaN. */
  const int bad = qorv_fmoment_status(NULL, 1, 3, 1, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]) ==
                  QORV_BAD_ARGUMENT;
  for (int k = 0; k < 6; ++k)
    if (!is_nan(r[k])) return 0;
  return bad;
}
static int null_moments_empty(const qorv_engine_type* t, engine* e) {
  float r[6] = {0, 0, 0, 0, 0, 0};
  (void)t, (void)e;
  /* With an extent of 0 the data pointer is not needed, so NULL is accepted; the moments of no
     values are NaN and the status is OK. */
  return qorv_fmoment_status(NULL, 1, 0, 1, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]) == QORV_OK &&
         is_nan(r[0]);
}
static int null_moments_handled(const qorv_engine_type* t, engine* e) {
  float r[6] = {0, 0, 0, 0, 0, 0};
  (void)t, (void)e;
  qorv_fmoment(NULL, 1, 3, 1, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
  /* The form without a status hands the condition to the handler and, when that returns, still
     fills the results. */
  return is_nan(r[5]);
}
static int null_moments_result(const qorv_engine_type* t, engine* e) {
  const float data[] = {1, 2, 3};
  float r[6];
  (void)t, (void)e;
  /* Only the last of the six result pointers is null, so the check cannot stop at the first. */
  return qorv_fmoment_status(data, 1, 3, 1, &r[0], &r[1], &r[2], &r[3], &r[4], NULL) ==
         QORV_BAD_ARGUMENT;
}

/* note_condition must be the installed handler, or the counts below mean nothing. The rows share
   one engine and run in order, so none of them may change it. */
static void check_null_rows(const struct null_row* rows, size_t count, const qorv_engine_type* type,
                            engine* e) {
  for (size_t i = 0; i < count; ++i) {
    handled_count = 0;
    handled_condition = QORV_OK;
    CHECK(rows[i].call(type, e), rows[i].what);
    CHECK(handled_count == rows[i].handled, rows[i].what);
    /* Looked at only when a call was expected; otherwise it holds the QORV_OK set above. */
    if (rows[i].handled) CHECK(handled_condition == QORV_BAD_ARGUMENT, rows[i].what);
  }
}

static void null_pointers(void) {
  /* These rows go through the descriptor and are run for each engine type. */
  static const struct null_row each_engine[] = {
      {"procedure(NULL)", null_procedure, 1},
      {"next(NULL)", null_next, 1},
      {"generate(NULL, out, 3)", null_engine_generate, 1},
      {"generate(e, NULL, 3)", null_out_generate, 1},
      {"generate(e, NULL, 0)", null_out_generate_nothing, 0},
      {"discard(NULL, 5)", null_discard, 1},
      {"equal(e, NULL)", null_second_equal, 1},
      {"equal(NULL, e)", null_first_equal, 1},
      {"seed(NULL, 3)", null_seed, 0},
      {"new(3, NULL)", null_new, 0},
      {"copy(NULL, &copy)", null_copied, 0},
      {"copy(e, NULL)", null_copy, 0},
      {"state(NULL, ...)", null_state_engine, 0},
      {"state(e, NULL, 5, &length)", null_state_buffer, 0},
      {"state(e, line, size, NULL)", null_state_length, 0},
      {"restore(NULL, line)", null_restore_engine, 0},
      {"restore(e, NULL)", null_restore_line, 0},
      {"free(NULL)", null_free, 0},
  };
  /* These call named functions and ignore the type and engine they are given, so running them with
     the first type is enough. */
  static const struct null_row once[] = {
      {"qorv_ran2_next_integer(NULL)", null_ran2_integer, 1},
      {"qorv_ran3_next_integer(NULL)", null_ran3_integer, 1},
      {"qorv_ranN_status(NULL, &result)", null_status_seed, 0},
      {"qorv_ran1_status(&seed, NULL)", null_status_result, 0},
      {"qorv_fmoment_status(NULL, 1, 3, ...)", null_moments_data, 0},
      {"qorv_fmoment_status(NULL, 1, 0, ...): an empty array", null_moments_empty, 0},
      {"qorv_fmoment(NULL, 1, 3, ...)", null_moments_handled, 1},
      {"qorv_fmoment_status(data, ..., NULL)", null_moments_result, 0},
  };
  /* The handler found here is put back at the end, so later checks run under it again. */
  const qorv_condition_handler before = qorv_set_condition_handler(note_condition);
  for (int t = 0; t < engine_type_count; ++t) {
    const qorv_engine_type* type = engine_types[t];
    engine *e = NULL, *saved = NULL;
    CHECK(type->make(-4, &e) == QORV_OK && type->copy(e, &saved) == QORV_OK, type->name);
    check_null_rows(each_engine, sizeof each_engine / sizeof each_engine[0], type, e);
    if (t == 0) check_null_rows(once, sizeof once / sizeof once[0], type, e);
    /* saved was copied before the first row, so a refused call that drew from e or reseeded it is
       caught here. */
    CHECK(type->equal(e, saved), "the engine given left alone");
    type->free(e);
    type->free(saved);
  }
  qorv_set_condition_handler(before);
}

/* The golden report's value after label, as the double it prints. */
static double report_value(const char* label) {
  /* A missing report or label leaves the value NaN, which equals nothing, so the comparison in
     moments fails and is not silently skipped. */
  FILE* report = fopen(data_file("report_at_12_34_56_789.txt"), "r");
  char line[256];
  double value = NAN;
  while (report != NULL && fgets(line, sizeof line, report) != NULL) {
    /* strtod skips the spaces between the label and its number. The label must stand at the start
       of the line, and the last matching line counts. */
    if (strncmp(line, label, strlen(label)) == 0) value = strtod(line + strlen(label), NULL);
  }
  if (report != NULL) fclose(report);
  return value;
}

/* The report's data set at bounds -10 .. -6 gives the report's moments; so do bounds 1 .. 5, and
   the same values every other element of a larger array. */
static void moments(void) {
  const float data[] = {3.5f, -6.0f, 4.2f, 0.0f, 1.4f};
  /* The 99s lie at the odd indices, which a stride of 2 steps over; reading one by mistake would
     change the moments. */
  const float spread[] = {3.5f, 99, -6.0f, 99, 4.2f, 99, 0.0f, 99, 1.4f};
  const char* const labels[] = {
      "Mean:", "Avg Dev:", "Std Dev:", "Variance:", "Skewness:", "Kurtosis:"};
  struct {
    const float* data;
    /* lower is the index that the first element carries and does not move the data pointer:
       data[0] is read first whether lower is -10 or 1. */
    int32_t lower, stride;
  } const arrays[] = {{data, -10, 1}, {data, 1, 1}, {spread, -10, 2}};
  for (size_t a = 0; a < sizeof arrays / sizeof arrays[0]; ++a) {
    float r[6];
    qorv_fmoment(arrays[a].data, arrays[a].lower, 5, arrays[a].stride, &r[0], &r[1], &r[2], &r[3],
                 &r[4], &r[5]);
    /* Widening a float to double is exact, so equality demands that the report's digits read back
       as precisely the computed value. */
    for (int k = 0; k < 6; ++k) CHECK((double)r[k] == report_value(labels[k]), labels[k]);
  }
  float r[6];
  /* An extent of 0 is valid, unlike a negative one, and gives NaN for all six moments. */
  qorv_fmoment(data, 1, 0, 1, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
  for (int k = 0; k < 6; ++k) CHECK(isnan(r[k]), "an empty array");
}

int main(int argc, char** argv) {
  /* Status 2 marks a wrong call of the program, as distinct from 1 for failed checks. */
  if (argc != 2) {
    fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
    return 2;
  }
  snprintf(data_dir, sizeof data_dir, "%s", argv[1]);
  /* The count starts at 0, being static, and the loop below raises it until the terminating NULL. */
  engine_types = qorv_engine_types();
  while (engine_types[engine_type_count] != NULL) ++engine_type_count;
  descriptors();
  ten_thousandth_deviates();
  first_thousand();
  integers();
  states();
  state_line_table();
  conditions();
  null_pointers();
  moments();
  /* 99 is no condition's number; such a value must still give a printable name. */
  CHECK(strcmp(qorv_status_name(QORV_FIXED_OVERFLOW), "FIXEDOVERFLOW") == 0 &&
            strcmp(qorv_status_name((qorv_status)99), "UNKNOWN") == 0,
        "status names");
  /* Failed checks do not end the run, so the status is decided here, once all of them have been
     made. */
  if (check_failures != 0) {
    fprintf(stderr, "%d checks failed\n", check_failures);
    return 1;
  }
  return 0;
}
