// A value the optimiser must take as it is, unknown, where it stands: it then cannot turn the
// copies of several such values into one vector load and store.
#pragma once

#include <qorv/types.h>

namespace qorv::detail {

inline void opaque(Integer& value) {
#if defined(__GNUC__)
  asm("" : "+r"(value));
#else
  (void)value;
#endif
}

}  // namespace qorv::detail
