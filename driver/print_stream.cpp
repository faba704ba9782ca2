#include "driver/print_stream.h"

#include <cerrno>
#include <charconv>
#include <stdexcept>

namespace qorv::driver {
namespace {

std::string right_aligned(std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(width);
  if (text.size() > w) throw std::length_error("edit item: value does not fit its field");
  return std::string(w - text.size(), ' ').append(text);
}

[[noreturn]] void fail(int error) {
  throw OutputFailure(error, std::generic_category(), "cannot write standard output");
}

}  // namespace

std::string edit_A1(std::string_view text) { return std::string(1, text.empty() ? ' ' : text[0]); }

std::string edit_X1() { return " "; }

std::string edit_F(Integer value, int width) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return right_aligned({digits, end}, width);
}

// The C library's conversion, not std::to_chars: both are exact here (glibc rounds the exact binary
// value once, ties to even), but to_chars would bring in the maths library for its rounding-mode
// checks, and loading it is a noticeable part of this program's whole run.
std::string edit_E(Real value, int width, int fraction_digits) {
  char text[64];
  const int length =
      std::snprintf(text, sizeof text, "%.*E", fraction_digits, static_cast<double>(value));
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof text) {
    throw std::length_error("edit item: too many digits for E");
  }
  return right_aligned({text, static_cast<std::size_t>(length)}, width);
}

std::string edit_P_count(Integer count) {
  if (count < 0 || count > 999999) throw std::out_of_range("P count: value outside 0..999999");
  std::string picture = "000,000";
  for (auto position = picture.rbegin(); count != 0; ++position) {
    if (*position == ',') ++position;
    *position = static_cast<char>('0' + count % 10);
    count /= 10;
  }
  // Zero suppression: everything left of the first significant digit shows as fill, the
  // insertion comma included; the last position always shows its digit.
  for (std::size_t i = 0; i + 1 < picture.size() && (picture[i] == '0' || picture[i] == ','); ++i) {
    picture[i] = ' ';
  }
  return picture;
}

void PrintStream::open(std::string_view title) {
  if (title != stdout_append) {
    throw std::invalid_argument("print stream: unsupported title \"" + std::string(title) + '"');
  }
  open_ = true;
}

void PrintStream::begin_statement() const {
  if (!open_) throw std::logic_error("print stream: statement while the stream is closed");
}

void PrintStream::write(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), sink_) != text.size()) fail(errno);
}

void PrintStream::close() {
  open_ = false;
  if (std::fflush(sink_) != 0 || std::ferror(sink_)) fail(errno);
}

PrintStream SYSPRINT{stdout};

}  // namespace qorv::driver
