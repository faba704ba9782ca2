// The program's start-up: the command line is not read, and TEST's return ends the run with
// status 0.
#include "driver/conditions.h"
#include "driver/test.h"

int main() { return qorv::driver::run_with_default_handling(qorv::driver::TEST); }
