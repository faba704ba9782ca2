// Whether what a program printed reached standard output. A full disk, a closed descriptor or an
// I/O error shows only when the buffer is written, often at exit, where nothing reports it: a run
// would end with status 0 and its results lost.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace standard_output {

// Writes text on standard output and flushes it, with what was printed before: status when all
// of it got there; else one line on standard error naming the program and the failed write's
// error, and status 1. A failure of an earlier write whose error is no longer known is reported
// without it: text written here whole, rather than piece by piece before, keeps the reason.
inline int print(const char* program, std::string_view text, int status) {
  errno = 0;
  // An empty view's data() may be null, which fwrite must not be handed.
  const bool whole =
      text.empty() || std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (whole && std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
    return status;
  }
  const int error = errno;
  std::fprintf(stderr, "%s: error: cannot write standard output%s%s\n", program,
               error != 0 ? ": " : "", error != 0 ? std::strerror(error) : "");
  return 1;
}

// status once what was printed is flushed, as print() with nothing more.
inline int flush(const char* program, int status) { return print(program, {}, status); }

}  // namespace standard_output
