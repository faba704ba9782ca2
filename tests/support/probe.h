// generator_probe: one generator called in a process of its own, where its state starts fresh.
#pragma once

#include <string>

namespace qorv::support {

// calls: the generator's name, then the seed variable's value for each call ("=" keeps what the
// last call left in it), for example "RAN2 -1 = =". Returns the probe's line: each call's result
// to 9 significant digits and the seed after it, or the name of the condition the call raised.
std::string probe(const std::string& calls);

}  // namespace qorv::support
