// Points SYSPRINT at memory for the length of a test, to read what the driver wrote.
#pragma once

#include <gtest/gtest.h>

#include "memory_stream.h"
#include "print_stream.h"

namespace qorv::support {

class SysprintCapture : public ::testing::Test {
 protected:
  void SetUp() override { driver::SYSPRINT = driver::PrintStream(sink_.file()); }
  void TearDown() override { driver::SYSPRINT = driver::PrintStream(stdout); }
  std::string written() { return sink_.text(); }

 private:
  MemoryStream sink_;
};

}  // namespace qorv::support
