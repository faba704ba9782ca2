#pragma once

namespace qorv::driver {

// Writes the banner that describes the library, opening and closing SYSPRINT itself.
void DOC();

}  // namespace qorv::driver
