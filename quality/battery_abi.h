// The parts of the battery's C library that qorv-quality uses, declared here because the packaged
// headers leave out the ones that declare them (std_test.h and friends are not shipped). The
// layouts were checked against the installed library: create_test allocates 64-byte Test records
// and reads the fields at the offsets below.
#pragma once

#include <sys/time.h>
#include <sys/types.h>

#include <gsl/gsl_rng.h>

extern "C" {
#include <dieharder/Dtest.h>

// One statistic of a test run: its p-values per sample and the final Kolmogorov-Smirnov p-value.
struct Test {
  unsigned int nkps;
  unsigned int tsamples;
  unsigned int psamples;
  unsigned int ntuple;
  double* pvalues;
  char* pvlabel;
  double ks_pvalue;
  double x;
  double y;
  double z;
};

void dieharder_test_types();
// tsamples or psamples 0 means the test's own default.
Test** create_test(Dtest* dtest, unsigned int tsamples, unsigned int psamples);
void std_test(Dtest* dtest, Test** test);
void destroy_test(Dtest* dtest, Test** test);

// The library reads its settings from globals that its own front end defines; battery_globals.cpp
// defines them for us. Only the ones this program sets are declared here.
inline constexpr int battery_max_tests = 1000;
extern Dtest* dh_test_types[battery_max_tests];
extern gsl_rng* rng;
extern unsigned int random_max;
extern unsigned int rmax;
extern unsigned int rmax_bits;
extern unsigned int rmax_mask;
extern unsigned int ntuple;
extern unsigned int kspi;
extern off_t tsamples;
extern unsigned int psamples;
}
