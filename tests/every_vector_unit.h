// A suite run once for each vector unit in the library's list. A unit this processor cannot run is
// skipped by its name, so that every run says which units it proved.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "vector_unit.h"

namespace qorv {

class EveryVectorUnit : public ::testing::TestWithParam<detail::VectorUnit> {
 protected:
  void SetUp() override {
    if (!unit().runs()) GTEST_SKIP() << "this processor cannot run " << unit().name;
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

#define QORV_FOR_EVERY_VECTOR_UNIT(Suite)                                                \
  INSTANTIATE_TEST_SUITE_P(Units, Suite, ::testing::ValuesIn(::qorv::detail::vector_units()), \
                           ::qorv::unit_name)
