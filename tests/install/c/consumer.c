/* A C program built against the installed package: RAN3 and a Ran3 engine from the same seed give
   the same deviates, FMOMENT's mean of 1 .. 5 is 3, and the library running is the version of the
   headers. Exit status 0 when they do. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <qorv/qorv.h>
#include <qorv/version.h>

int main(void) {
  qorv_ran3_engine* engine = NULL;
  if (qorv_ran3_new(-5, &engine) != QORV_OK) return 1;
  int32_t seed = -5;
  int same = 1;
  for (int i = 0; i < 1000; ++i) same = same && qorv_ran3(&seed) == qorv_ran3_next(engine);
  qorv_ran3_free(engine);
  const float data[] = {1, 2, 3, 4, 5};
  float ave, adev, sdev, var, skew, curt;
  qorv_fmoment(data, -10, 5, 1, &ave, &adev, &sdev, &var, &skew, &curt);
  const int versions_agree = strcmp(qorv_version(), QORV_VERSION_STRING) == 0;
  printf("RAN3 and Ran3 %s; mean %g; qorv %s, headers %s\n", same ? "agree" : "differ", ave,
         qorv_version(), QORV_VERSION_STRING);
  return same && ave == 3 && versions_agree ? 0 : 1;
}
