// SYSPRINT, the report's line-oriented text stream on standard output, and the edit-formatted
// items its statements write.
//
// A statement starts a new line and writes its items on it. The first statement after an open
// starts no empty line before itself, and a close ends the current line, so each statement shows
// as exactly one line ending in '\n'; a statement without items is one empty line.
//
// Nothing here allocates: edit items are formatted into fields held by value, and standard output
// gets a static buffer, so that a shortage of memory cannot cut a line of the report.
#pragma once

#include <cstddef>
#include <cstdio>
#include <exception>
#include <string_view>

#include <qorv/library.h>

namespace qorv::driver {

// The only title the program opens its stream with: standard output, continuing after what the
// stream already holds.
inline constexpr std::string_view stdout_append = "/stdout:,APPEND(Y)";

// Standard output could not be written (closed, full, an I/O error). It carries the errno value
// and no text of its own, so that raising it needs no memory beyond the exception itself.
class OutputFailure : public std::exception {
 public:
  explicit OutputFailure(int error) noexcept : error_(error) {}
  const char* what() const noexcept override { return "cannot write standard output"; }
  int error() const noexcept { return error_; }

 private:
  int error_;
};

// An edit item's characters, held in place.
class Field {
 public:
  static constexpr std::size_t capacity = 64;

  // text right-aligned in width characters. Throws std::length_error when text is longer than
  // width, or width longer than capacity.
  Field(std::string_view text, int width);
  // text as it is, which must fit the capacity.
  explicit Field(std::string_view text) : Field(text, static_cast<int>(text.size())) {}

  operator std::string_view() const noexcept { return {text_, size_}; }

 private:
  char text_[capacity]{};
  std::size_t size_;
};

// A(1): exactly one character, the first of text (a blank for an empty text).
Field edit_A1(std::string_view text);
// X(1): one blank.
Field edit_X1();
// F(w): an Integer in decimal, right-aligned in w characters.
Field edit_F(Integer value, int width);
// E(w,d): a Real as d.ddd...E+xx with d fraction digits, right-aligned in w characters. The digits
// are the exact binary value rounded to d+1 significant digits, ties to even; the exponent has a
// sign and at least two digits.
Field edit_E(Real value, int width, int fraction_digits);
// P count: a count of 0 .. 999999 in the 7-character picture ZZZ,ZZ9: blanks left of the first
// significant digit, a comma between thousands and units, the last digit always shown.
Field edit_P_count(Integer count);

class PrintStream {
 public:
  // What a failing sink calls, with the errno of the failed write.
  using FailureHandler = void (*)(int error);

  // Throws OutputFailure when the sink fails, unless on_failure sets another handler.
  explicit PrintStream(std::FILE* sink) : sink_(sink) {}

  // The program's stream ends the run there, with no exception to allocate.
  void on_failure(FailureHandler handler) { failed_ = handler; }

  // Throws std::invalid_argument for any title but stdout_append.
  void open(std::string_view title);

  // One statement: a line holding the items in order.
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
  // Hands the failed write's errno, read before anything else can change it, to the handler.
  void fail() const;

  std::FILE* sink_;
  FailureHandler failed_ = [](int error) { throw OutputFailure(error); };
  bool open_ = false;
};

// The program's print file, on standard output.
extern PrintStream SYSPRINT;

// Gives standard output a static buffer, buffered as the C library would buffer it (by lines on a
// terminal, in blocks otherwise), so that writing the report allocates nothing. Call it before
// anything is written to standard output.
void buffer_standard_output_statically();

}  // namespace qorv::driver
