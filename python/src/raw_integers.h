// The raw integers of Ran2 and Ran3 (random_raw) and integers uniform on a range made of them
// (integers), as numpy names and means them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "bindings.h"
#include "bounded.h"
#include "locked.h"
#include "parallel.h"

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
py::object random_raw(Locked<Engine>& self, const py::object& size, unsigned workers = 1) {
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
    if constexpr (fills_in_parallel<Engine>) {
      if (workers != 1) {
        detail::generate_integers_parallel(e, first, n, workers, &polling);
        origin.draws += n;
        return;
      }
    }
    in_pieces(n, [&](unsigned long long done, unsigned long long count) {
      for (unsigned long long i = done; i < done + count; ++i) first[i] = e.next_integer();
    });
    origin.draws += n;
  });
  return array;
}

// One range's first value and rule.
struct Range {
  WideSigned low;
  Bounded rule;
};

// The range of low and high (high alone: [0, high)), or numpy's error for an empty one or a bound
// outside the dtype.
template <class Engine>
Range range_of(const py::int_& low, const py::int_& high, bool one_bound, bool endpoint,
               const IntegerKind& kind, const std::string& type_name) {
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
  return {first, Bounded::of<Engine>(width)};
}

// n values of T, the i-th from ranges[i], or all from ranges[0] where it is the only one: then in
// blocks of raw draws.
template <class T, class Engine>
void fill_integers(Engine& engine, Origin& origin, const std::vector<Range>& ranges, void* data,
                   unsigned long long n) {
  auto* const out = static_cast<T*>(data);
  const bool one = ranges.size() == 1;
  in_pieces(n, [&](unsigned long long done, unsigned long long count) {
    if (one) {
      ranges[0].rule.fill(engine, origin.draws, static_cast<std::uint64_t>(ranges[0].low),
                          out + done, static_cast<std::size_t>(count));
      return;
    }
    for (unsigned long long i = done; i < done + count; ++i) {
      const Range& range = ranges[static_cast<std::size_t>(i)];
      out[i] = static_cast<T>(range.low +
                              static_cast<WideSigned>(range.rule.next(engine, origin.draws)));
    }
  });
}

// The ranges of bounds that are arrays (or sequences), broadcast as numpy broadcasts them, to
// size where it is given; their shape replaces shape.
template <class Engine>
std::vector<Range> broadcast_ranges(py::handle low_bound, py::handle high_bound, bool one_bound,
                                    bool endpoint, const IntegerKind& kind,
                                    const std::string& type_name,
                                    std::optional<std::vector<py::ssize_t>>& shape) {
  const py::module_ numpy = py::module_::import("numpy");
  const py::object lows = numpy.attr("asarray")(one_bound ? py::int_(0) : low_bound);
  const py::object highs = numpy.attr("asarray")(one_bound ? low_bound : high_bound);
  for (const py::object& bounds : {lows, highs}) {
    const char bounds_kind = py::dtype(bounds.attr("dtype")).kind();
    // An empty list is an array of float64, with no float in it.
    const bool empty_numbers = bounds_kind == 'f' && py::len(bounds.attr("ravel")()) == 0;
    if (bounds_kind != 'i' && bounds_kind != 'u' && bounds_kind != 'b' && bounds_kind != 'O' &&
        !empty_numbers) {
      throw py::type_error("low and high must be integers or arrays of them, not of dtype " +
                           str_of(bounds.attr("dtype")));
    }
  }
  // numpy's ValueError where the bounds do not broadcast together, or to size.
  const py::object together =
      numpy.attr("broadcast_shapes")(lows.attr("shape"), highs.attr("shape"));
  py::object target = together;
  if (shape) {
    py::list extents;
    for (const py::ssize_t extent : *shape) extents.append(extent);
    target = py::tuple(extents);
  }
  const auto ranges_to = [&](const py::object& to) {
    const py::list low_values =
        numpy.attr("broadcast_to")(lows, to).attr("ravel")().attr("tolist")();
    const py::list high_values =
        numpy.attr("broadcast_to")(highs, to).attr("ravel")().attr("tolist")();
    std::vector<Range> made;
    made.reserve(low_values.size());
    for (std::size_t i = 0; i < low_values.size(); ++i) {
      made.push_back(range_of<Engine>(index_of(low_values[i]), index_of(high_values[i]), one_bound,
                                      endpoint, kind, type_name));
    }
    return made;
  };
  std::vector<Range> ranges = ranges_to(target);
  // Every pair of bounds is checked, also where size leaves no value to make.
  if (ranges.empty()) ranges_to(together);
  shape.emplace();
  for (const py::handle extent : target) shape->push_back(extent.cast<py::ssize_t>());
  return ranges;
}

template <class Engine>
py::object integers(Locked<Engine>& self, py::handle low_bound, py::handle high_bound,
                    const py::object& size, const py::object& dtype_argument, bool endpoint) {
  const py::dtype given = py::dtype::from_args(dtype_argument);
  const IntegerKind kind = integer_kind(given);
  // The dtype of its name, as numpy makes it: longlong, the same 64 bits as long, is int64.
  const py::dtype dtype(given.attr("name").cast<std::string>());
  const std::string type_name = str_of(dtype);
  const bool one_bound = high_bound.is_none();
  auto shape = shape_of(size, kind.size);
  const bool scalars = integer_scalar(low_bound) && (one_bound || integer_scalar(high_bound));
  const bool one_value = scalars && !shape;
  std::vector<Range> ranges;
  if (scalars) {
    ranges.push_back(range_of<Engine>(one_bound ? py::int_(0) : index_of(low_bound),
                                      index_of(one_bound ? low_bound : high_bound), one_bound,
                                      endpoint, kind, type_name));
  } else {
    ranges = broadcast_ranges<Engine>(low_bound, high_bound, one_bound, endpoint, kind, type_name,
                                      shape);
  }

  py::array array(dtype, shape.value_or(std::vector<py::ssize_t>{1}));
  void* const data = array.mutable_data();
  const auto n = static_cast<unsigned long long>(array.size());
  self.sized(n, [&](Engine& e, Origin& origin) {
    const bool is_signed = kind.kind == 'i';
    switch (kind.size) {
      case 1:
        return is_signed ? fill_integers<std::int8_t>(e, origin, ranges, data, n)
                         : fill_integers<std::uint8_t>(e, origin, ranges, data, n);
      case 2:
        return is_signed ? fill_integers<std::int16_t>(e, origin, ranges, data, n)
                         : fill_integers<std::uint16_t>(e, origin, ranges, data, n);
      case 4:
        return is_signed ? fill_integers<std::int32_t>(e, origin, ranges, data, n)
                         : fill_integers<std::uint32_t>(e, origin, ranges, data, n);
      default:
        return is_signed ? fill_integers<std::int64_t>(e, origin, ranges, data, n)
                         : fill_integers<std::uint64_t>(e, origin, ranges, data, n);
    }
  });
  if (!one_value) return array;
  // One value, as numpy gives it: a Python bool or int where dtype is that Python type itself,
  // otherwise a numpy scalar of the dtype.
  const py::object scalar = array.attr("__getitem__")(0);
  const PyObject* const named = dtype_argument.ptr();
  if (named == reinterpret_cast<PyObject*>(&PyBool_Type) ||
      named == reinterpret_cast<PyObject*>(&PyLong_Type))
    return scalar.attr("item")();
  return scalar;
}

// integers' docstring, the rule among it.
inline constexpr const char* integers_rule =
    "Integers uniform on [low, high), or on [low, high] with endpoint, or on [0, low) with low "
    "alone, as numpy.random.Generator.integers; low and high are integers or arrays of them "
    "(a float, even an integral one, is a TypeError), broadcast together (and to size where it "
    "is given), dtype an integer or bool dtype whose range holds them. An empty range or a bound "
    "outside the dtype is a ValueError, another dtype a TypeError, even where size holds no "
    "values. Without size, and with integer bounds, one numpy scalar of the dtype (a Python int "
    "or bool where dtype is int or bool itself).\n\n"
    "The values are made without bias from the raw integers, by a rule that reproduces them: "
    "with R the raw range (integer_max + 1) and w the number of values in the range, one value "
    "(w = 1) takes no draw; otherwise k raw draws u1 .. uk, k the fewest with R**k >= w, make "
    "v = u1 * R**(k-1) + ... + uk; v is kept if v < R**k - (R**k mod w), giving low + (v mod w), "
    "and otherwise k more draws are made in its place. The values are made in C order, each by "
    "its own range.";

}  // namespace qorv::python
