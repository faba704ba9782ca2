// The test program: TEST writes the whole report through SYSPRINT.
#pragma once

#include <string_view>

#include <qorv/library.h>

namespace qorv::driver {

// The program's main procedure: the banner, the title, the moment test and the generator tests.
void TEST();

// TEST's own steps, reachable here so that they can be tested one at a time. Both write through
// SYSPRINT, which must be open.
//
// TEST_MOMENT: the moments of a fixed five-value data set.
void TEST_MOMENT();
// TEST_RAN: a ten-bin histogram of 1000 draws from generator, seeded from the time of day. A draw
// of exactly 1.0 counts in the top bin, whose upper edge it is; a draw outside [0, 1] raises
// SubscriptRange.
void TEST_RAN(GeneratorEntry generator, std::string_view name);

// The seed TEST_RAN draws from a time of day HHMMSSmmm: the nine digits rearranged as mmmSSMMHH,
// so that the fastest-changing digits lead. Throws std::invalid_argument unless given nine digits.
Integer seed_from_time_of_day(std::string_view hhmmssmmm);

}  // namespace qorv::driver
