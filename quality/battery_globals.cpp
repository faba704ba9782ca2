// The globals the battery's library expects its front end to define (it leaves them undefined and
// will not link without them), with the front end's default values. Most only matter for the
// battery's file and built-in generators, which qorv-quality does not use.
#include "battery_abi.h"

extern "C" {
// Run control.
unsigned int all = 0;      // 0: honour the sample counts given to create_test
unsigned int bits = 0;     // bit-string length; the tests that use it set it themselves
unsigned int ntuple = 0;   // 0: the test's own default
unsigned int overlap = 1;  // overlapping samples where a test offers the choice
unsigned int psamples = 0;
off_t tsamples = 0;
unsigned int Seed = 0;
unsigned long int seed = 0;
unsigned int verbose = 0;
unsigned int ks_test = 0;  // the default Kolmogorov-Smirnov evaluation
unsigned int kspi = 0;
double* ks_pvalue = nullptr;
double* ks_pvalue2 = nullptr;
double multiply_p = 1.0;
double x_user = 0.0;
unsigned int Xtrategy = 0;  // fixed sample counts, no test-to-destruction
unsigned int Xstep = 100;
unsigned int Xoff = 100000;  // the cap on samples per test
struct timeval tv_start;
struct timeval tv_stop;

// The generator under test and its width.
gsl_rng* rng = nullptr;
unsigned int random_max = 0;
unsigned int rmax = 0;
unsigned int rmax_bits = 0;
unsigned int rmax_mask = 0;

// File input, generator combination and the persistence test: unused here.
char filename[1024];
int fromfile = 0;
int filenumbits = 0;
off_t filecount = 0;
char filetype = 0;
unsigned int gnumbs[100];
unsigned int gvcount = 0;
char splitbuf[1024][128];
unsigned int* rgb_persist_rand_uint = nullptr;

// The tables of tests and generators, filled by dieharder_test_types (generators are never
// registered: the battery's own copies are not used).
Dtest* dh_test_types[battery_max_tests];
const gsl_rng_type* dh_rng_types[1000];
const gsl_rng_type** gsl_types = nullptr;
unsigned int dh_num_tests = 0;
unsigned int dh_num_diehard_tests = 0;
unsigned int dh_num_sts_tests = 0;
unsigned int dh_num_other_tests = 0;
unsigned int dh_num_user_tests = 0;
unsigned int dh_num_rngs = 0;
unsigned int dh_num_gsl_rngs = 0;
unsigned int dh_num_dieharder_rngs = 0;
unsigned int dh_num_R_rngs = 0;
unsigned int dh_num_hardware_rngs = 0;
}
