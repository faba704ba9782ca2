#include "print_stream.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <stdexcept>
#include <string>

namespace qorv::driver {

Field::Field(std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(width);
  if (width < 0 || w > capacity) throw std::length_error("edit item: field wider than it can hold");
  if (text.size() > w) throw std::length_error("edit item: value does not fit its field");
  const std::size_t blanks = w - text.size();
  std::fill_n(text_, blanks, ' ');
  std::copy(text.begin(), text.end(), text_ + blanks);
  size_ = w;
}

Field edit_A1(std::string_view text) { return Field(text.empty() ? " " : text.substr(0, 1)); }

Field edit_X1() { return Field(" "); }

Field edit_F(Integer value, int width) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return {{digits, static_cast<std::size_t>(end - digits)}, width};
}

// The C library's conversion, not std::to_chars: both are exact here (glibc rounds the exact binary
// value once, ties to even), but to_chars would bring in the maths library for its rounding-mode
// checks, and loading it is a noticeable part of this program's whole run.
Field edit_E(Real value, int width, int fraction_digits) {
  char text[Field::capacity + 1];
  const int length =
      std::snprintf(text, sizeof text, "%.*E", fraction_digits, static_cast<double>(value));
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof text) {
    throw std::length_error("edit item: too many digits for E");
  }
  return {{text, static_cast<std::size_t>(length)}, width};
}

Field edit_P_count(Integer count) {
  if (count < 0 || count > 999999) throw std::out_of_range("P count: value outside 0..999999");
  char picture[] = "000,000";
  constexpr std::size_t size = sizeof picture - 1;
  for (std::size_t position = size; count != 0;) {
    if (picture[--position] == ',') --position;
    picture[position] = static_cast<char>('0' + count % 10);
    count /= 10;
  }
  // Zero suppression: everything left of the first significant digit shows as fill, the
  // insertion comma included; the last position always shows its digit.
  for (std::size_t i = 0; i + 1 < size && (picture[i] == '0' || picture[i] == ','); ++i) {
    picture[i] = ' ';
  }
  return Field(std::string_view(picture, size));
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

void PrintStream::fail() const {
  const int error = errno;
  failed_(error);
}

// On a line-buffered stream, as standard output is on a terminal, the C library's fwrite of a line
// returns the whole count even when the flush it makes fails: only the error flag tells. Checked
// at each write, the failure ends the run at the line it lost, as it does on a file.
void PrintStream::write(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), sink_) != text.size() || std::ferror(sink_)) fail();
}

void PrintStream::close() {
  open_ = false;
  if (std::fflush(sink_) != 0 || std::ferror(sink_)) fail();
}

PrintStream SYSPRINT{stdout};

void buffer_standard_output_statically() {
  // The C library's own choice: its block size, st_blksize, is 4096 for pipes and most files.
  static char buffer[4096];
  std::setvbuf(stdout, buffer, isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, sizeof buffer);
}

}  // namespace qorv::driver
