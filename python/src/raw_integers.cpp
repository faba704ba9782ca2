// The dtypes integers makes, and Python integers as 128-bit ones.
#include <limits>
#include <string>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "raw_integers.h"

namespace qorv::python {

WideSigned wide_of(const py::int_& value) {
  // In two 64-bit halves: a bound reaches 2**64 (uint64's high), past either C++ type.
  const py::int_ mask((std::numeric_limits<unsigned long long>::max)());
  // Python's & and >> treat a negative integer as two's complement with endless sign bits. So -1
  // gives low = 2**64 - 1 and high = -1, which join to -1 again.
  const auto low = py::int_(value & mask).cast<unsigned long long>();
  // The signed cast keeps the sign, and throws for a value beyond 128 bits.
  const auto high = py::int_(value >> py::int_(64)).cast<long long>();
  return static_cast<WideSigned>(static_cast<Wide>(high) << 64 | low);
}

IntegerKind integer_kind(const py::dtype& dtype) {
  const char kind = dtype.kind();
  const auto size = static_cast<std::size_t>(dtype.itemsize());
  if (!((kind == 'i' || kind == 'u') && (size == 1 || size == 2 || size == 4 || size == 8)) &&
      !(kind == 'b' && size == 1)) {
    throw py::type_error("Unsupported dtype " + py::repr(dtype).cast<std::string>() +
                         " for integers");
  }
  // Checked after the kind, so a byte-swapped float gets the TypeError above.
  if (!dtype.attr("isnative").cast<bool>()) {
    throw py::value_error("Providing a dtype with a non-native byteorder is not supported");
  }
  const int bits = static_cast<int>(size * 8);
  if (kind == 'b') return {kind, size, 0, 1};
  // The shift is made in 128 bits because uint64 shifts by 64; uint8 gives 256 - 1 = 255.
  if (kind == 'u') return {kind, size, 0, (WideSigned{1} << bits) - 1};
  // int8 gives -128 .. 127.
  return {kind, size, -(WideSigned{1} << (bits - 1)), (WideSigned{1} << (bits - 1)) - 1};
}

}  // namespace qorv::python
