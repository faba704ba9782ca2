// Points SYSPRINT at a memory buffer for the length of a test, to read what the driver wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver/print_stream.h"

namespace qorv::testing {

class SysprintCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    sink_ = open_memstream(&buffer_, &size_);
    ASSERT_NE(sink_, nullptr);
    driver::SYSPRINT = driver::PrintStream(sink_);
  }
  void TearDown() override {
    driver::SYSPRINT = driver::PrintStream(stdout);
    std::fclose(sink_);
    std::free(buffer_);
  }
  std::string written() {
    std::fflush(sink_);
    return {buffer_, size_};
  }

 private:
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* sink_ = nullptr;
};

}  // namespace qorv::testing
