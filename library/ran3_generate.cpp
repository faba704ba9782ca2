// Ran3's bulk generation: single draws up to a table boundary, then whole table passes, each
// converted in one run. Compiled here, with the library's optimisation, so that the passes are
// vectorised whatever the caller's flags.
#include <cstddef>

#include <qorv/detail/ran3.h>
#include <qorv/engines.h>
#include <qorv/library.h>

namespace qorv {

void Ran3::fill(Real* out, std::size_t n) {
  constexpr auto size = static_cast<std::size_t>(detail::ran3::table_size);
  for (; n != 0 && a_ != detail::ran3::table_size; --n) *out++ = (*this)();
  for (; n >= size; n -= size, out += size) {
    pass();  // a_ stays at the boundary
    for (std::size_t i = 0; i < size; ++i) out[i] = detail::ran3::deviate(table_[i + 1]);
  }
  for (; n != 0; --n) *out++ = (*this)();
}

}  // namespace qorv
