// SYSPRINT, the report's line-oriented text stream on standard output, and the edit-formatted
// items its statements write.
//
// A statement starts a new line and writes its items on it. The first statement after an open
// starts no empty line before itself, and a close ends the current line, so each statement shows
// as exactly one line ending in '\n'; a statement without items is one empty line.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include <qorv/library.h>

namespace qorv::driver {

// The only title the program opens its stream with: standard output, continuing after what the
// stream already holds.
inline constexpr std::string_view stdout_append = "/stdout:,APPEND(Y)";

// Standard output could not be written (closed, full, an I/O error).
class OutputFailure : public std::system_error {
 public:
  using std::system_error::system_error;
};

// A(1): exactly one character, the first of text (a blank for an empty text).
std::string edit_A1(std::string_view text);
// X(1): one blank.
std::string edit_X1();
// F(w): an Integer in decimal, right-aligned in w characters.
std::string edit_F(Integer value, int width);
// E(w,d): a Real as d.ddd...E+xx with d fraction digits, right-aligned in w characters. The digits
// are the exact binary value rounded to d+1 significant digits, ties to even; the exponent has a
// sign and at least two digits.
std::string edit_E(Real value, int width, int fraction_digits);
// P count: a count of 0 .. 999999 in the 7-character picture ZZZ,ZZ9: blanks left of the first
// significant digit, a comma between thousands and units, the last digit always shown.
std::string edit_P_count(Integer count);

class PrintStream {
 public:
  explicit PrintStream(std::FILE* sink) : sink_(sink) {}

  // Throws std::invalid_argument for any title but stdout_append.
  void open(std::string_view title);

  // One statement: a line holding the items in order. Throws OutputFailure when the sink fails.
  template <class... Items>
  void put(const Items&... items) {
    begin_statement();
    (write(std::string_view(items)), ...);
    write("\n");
  }

  // Ends the stream and hands everything written so far to the sink.
  void close();

  bool is_open() const { return open_; }

 private:
  void begin_statement() const;
  void write(std::string_view text);

  std::FILE* sink_;
  bool open_ = false;
};

// The program's print file, on standard output.
extern PrintStream SYSPRINT;

}  // namespace qorv::driver
