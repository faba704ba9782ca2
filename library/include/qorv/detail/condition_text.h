// A condition's message held in place, so that raising a condition allocates nothing beyond the
// exception object itself.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace qorv::detail {

class ConditionText {
 public:
  static constexpr std::size_t capacity = 127;

  // text, cut to the capacity.
  explicit ConditionText(std::string_view text) noexcept : size_(std::min(text.size(), capacity)) {
    std::copy_n(text.data(), size_, text_);
    text_[size_] = '\0';
  }

  const char* c_str() const noexcept { return text_; }

 private:
  std::size_t size_;
  char text_[capacity + 1];
};

}  // namespace qorv::detail
