// A suite run once for each vector unit in the library's list. ctest registers a unit's cases only
// where the process may run it (tests/CMakeLists.txt); run directly, a unit the processor or
// QORV_VECTOR_UNIT_MAX rules out is skipped by its name, so that every run says which it proved.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "vector_unit.h"

namespace qorv {

class EveryVectorUnit : public ::testing::TestWithParam<detail::VectorUnit> {
 protected:
  void SetUp() override {
    if (!detail::may_run(unit())) GTEST_SKIP() << "this process may not run " << unit().name;
  }
  static const detail::VectorUnit& unit() { return GetParam(); }
};

// The unit's name as the test's: Suite.Case/avx2.
inline std::string unit_name(const ::testing::TestParamInfo<detail::VectorUnit>& info) {
  return std::string(info.param.name);
}

}  // namespace qorv

namespace qorv::detail {

inline void PrintTo(const VectorUnit& unit, std::ostream* out) { *out << unit.name; }

}  // namespace qorv::detail

#define QORV_FOR_EVERY_VECTOR_UNIT(Suite)                                                     \
  INSTANTIATE_TEST_SUITE_P(Units, Suite, ::testing::ValuesIn(::qorv::detail::vector_units()), \
                           ::qorv::unit_name)
