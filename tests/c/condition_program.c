/* A C program that meets a condition with the default handler in place: its output up to the
   condition is kept, and the run ends there. Usage: condition_program ran3|fmoment|subscript,
   the last handing the handler SUBSCRIPTRANGE itself, which no state the library accepts raises. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <qorv/qorv.h>

int main(int argc, char** argv) {
  if (argc != 2) return 1;
  printf("before\n");
  if (strcmp(argv[1], "ran3") == 0) {
    int32_t seed = INT32_MIN;
    qorv_ran3(&seed);
  } else if (strcmp(argv[1], "subscript") == 0) {
    /* The library's own wording for RAN1's shuffle index. */
    qorv_default_condition_handler(QORV_SUBSCRIPT_RANGE,
                                   "subscript range: RAN1 shuffle index outside 1..97");
  } else {
    const float data[] = {1};
    float r[6];
    qorv_fmoment(data, 1, -1, 1, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
  }
  printf("after\n");
  return 0;
}
