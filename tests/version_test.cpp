#include <gtest/gtest.h>

#include <string>

#include <qorv/version.h>

namespace {

// The header's numbers, its string, and what the library says at run time all name the version
// the project was configured with.
TEST(Version, HeaderAndLibraryNameTheProjectsVersion) {
  const std::string numbers = std::to_string(QORV_VERSION_MAJOR) + "." +
                              std::to_string(QORV_VERSION_MINOR) + "." +
                              std::to_string(QORV_VERSION_PATCH);
  EXPECT_EQ(numbers, QORV_PROJECT_VERSION);
  EXPECT_STREQ(QORV_VERSION_STRING, QORV_PROJECT_VERSION);
  EXPECT_STREQ(qorv::version(), QORV_PROJECT_VERSION);
  EXPECT_STREQ(qorv_version(), QORV_PROJECT_VERSION);
}

}  // namespace
