// The raw integers of Ran2 and Ran3 (random_raw) and integers uniform on a range made of them
// (integers), as numpy names and means them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "bindings.h"
#include "bounded.h"
#include "locked.h"

namespace qorv::python {

__extension__ typedef __int128 WideSigned;

// The integer kinds integers makes, as numpy's Generator.integers takes them.
struct IntegerKind {
  char kind;  // 'i', 'u' or 'b'
  std::size_t size;
  WideSigned min, max;
};

// dtype's kind, or numpy's error for a dtype integers does not make.
IntegerKind integer_kind(const py::dtype& dtype);

// A Python integer within 128 bits.
WideSigned wide_of(const py::int_& value);

template <class Engine>
py::object random_raw(Locked<Engine>& self, const py::object& size) {
  if (size.is_none()) {
    return py::int_(self.with_gil([](Engine& e, Origin& origin) {
      ++origin.draws;
      return e.next_integer();
    }));
  }
  py::array_t<Integer> array(*shape_of(size, sizeof(Integer)));
  Integer* const first = array.mutable_data();
  const auto n = static_cast<unsigned long long>(array.size());
  self.sized(n, [&](Engine& e, Origin& origin) {
    in_pieces(n, [&](unsigned long long done, unsigned long long count) {
      for (unsigned long long i = done; i < done + count; ++i) first[i] = e.next_integer();
    });
    origin.draws += n;
  });
  return array;
}

template <class T, class Engine>
void fill_integers(Engine& engine, Origin& origin, const Bounded& rule, WideSigned low, void* data,
                   unsigned long long n) {
  auto* const out = static_cast<T*>(data);
  in_pieces(n, [&](unsigned long long done, unsigned long long count) {
    for (unsigned long long i = done; i < done + count; ++i)
      out[i] = static_cast<T>(low + static_cast<WideSigned>(rule.next(engine, origin.draws)));
  });
}

template <class Engine>
py::object integers(Locked<Engine>& self, py::handle low_bound, py::handle high_bound,
                    const py::object& size, const py::object& dtype_argument, bool endpoint) {
  const py::dtype dtype = py::dtype::from_args(dtype_argument);
  const IntegerKind kind = integer_kind(dtype);
  const bool one_bound = high_bound.is_none();
  py::int_ low = one_bound ? py::int_(0) : index_of(low_bound);
  py::int_ high = index_of(one_bound ? low_bound : high_bound);
  const std::string type_name = str_of(dtype);
  const py::int_ least(static_cast<long long>(kind.min));
  const py::int_ most(static_cast<unsigned long long>(kind.max));
  const py::int_ top = endpoint ? most : py::int_(most + py::int_(1));
  if (low < least) throw py::value_error("low is out of bounds for " + type_name);
  if (high > top) throw py::value_error("high is out of bounds for " + type_name);
  if (endpoint ? low > high : low >= high) {
    throw py::value_error(one_bound ? (endpoint ? "high < 0" : "high <= 0")
                                    : (endpoint ? "low > high" : "low >= high"));
  }
  const WideSigned first = wide_of(low);
  const auto width = static_cast<Wide>(wide_of(high) - first + (endpoint ? 1 : 0));
  const Bounded rule = Bounded::of<Engine>(width);

  const auto shape = shape_of(size, kind.size);
  py::array array(dtype, shape.value_or(std::vector<py::ssize_t>{1}));
  void* const data = array.mutable_data();
  const auto n = static_cast<unsigned long long>(array.size());
  self.sized(n, [&](Engine& e, Origin& origin) {
    const bool is_signed = kind.kind == 'i';
    switch (kind.size) {
      case 1:
        return is_signed ? fill_integers<std::int8_t>(e, origin, rule, first, data, n)
                         : fill_integers<std::uint8_t>(e, origin, rule, first, data, n);
      case 2:
        return is_signed ? fill_integers<std::int16_t>(e, origin, rule, first, data, n)
                         : fill_integers<std::uint16_t>(e, origin, rule, first, data, n);
      case 4:
        return is_signed ? fill_integers<std::int32_t>(e, origin, rule, first, data, n)
                         : fill_integers<std::uint32_t>(e, origin, rule, first, data, n);
      default:
        return is_signed ? fill_integers<std::int64_t>(e, origin, rule, first, data, n)
                         : fill_integers<std::uint64_t>(e, origin, rule, first, data, n);
    }
  });
  if (shape) return array;
  // One value, as numpy gives it: a scalar of the dtype (bool for booleans).
  const py::object scalar = array.attr("__getitem__")(0);
  return kind.kind == 'b' ? py::object(py::bool_(scalar.cast<bool>())) : scalar;
}

// integers' docstring, the rule among it.
inline constexpr const char* integers_rule =
    "Integers uniform on [low, high), or on [low, high] with endpoint, or on [0, low) with low "
    "alone, as numpy.random.Generator.integers; low and high are integers, dtype an integer or "
    "bool dtype whose range holds them. An empty range or a bound outside the dtype is a "
    "ValueError, another dtype a TypeError. Without size, one numpy scalar of the dtype.\n\n"
    "The values are made without bias from the raw integers, by a rule that reproduces them: "
    "with R the raw range (integer_max + 1) and w the number of values in the range, one value "
    "(w = 1) takes no draw; otherwise k raw draws u1 .. uk, k the fewest with R**k >= w, make "
    "v = u1 * R**(k-1) + ... + uk; v is kept if v < R**k - (R**k mod w), giving low + (v mod w), "
    "and otherwise k more draws are made in its place.";

}  // namespace qorv::python
