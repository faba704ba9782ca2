// Included first by every public header: under an older standard, one line that says so, and
// nothing more, in place of pages of errors from deep in the headers.
#pragma once

#if !defined(__cplusplus) || __cplusplus < 202002L
#error "qorv's headers need C++20: compile with -std=c++20 or later"
// #error lets the compiler go on; a missing include does not.
#include <qorv/detail/stop_here_and_compile_as_cxx20>
#endif
