// Compiled into the library, so that these name the library a program runs against, where the
// macros name the headers it was compiled with.
#include <qorv/version.h>

extern "C" const char* qorv_version(void) { return QORV_VERSION_STRING; }

namespace qorv {
const char* version() noexcept { return QORV_VERSION_STRING; }
}  // namespace qorv
