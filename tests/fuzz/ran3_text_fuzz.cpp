// Ran3's saved-state parser under libFuzzer (see state_text_fuzz.h).
#include "state_text_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qorv::fuzz::check_state_text<qorv::Ran3>(data, size);
  return 0;
}
