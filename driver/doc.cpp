/*
 * Prints a fixed table of text lines to SYSPRINT, one statement per entry, between an open and a
 * close of its own.
 */
#include "doc.h"

#include <string_view>

#include "print_stream.h"

namespace qorv::driver {
namespace {

constexpr std::string_view rule = "------------------------------------------------";

// An empty entry is a statement without items: an empty line.
constexpr std::string_view banner[] = {
    rule,
    "Qorv Numerical function library v0.1",
    "Tova Renlund <trenlund@example.org>",
    "July, 2006",
    "",
    "Programs adapted from Vrell, Tomasin K., et. al.",
    " _Ostravimbelquarde_",
    "Holmtaver, Holmtaver University Press, 1989",
    "All programs compiled with DFT(ANS)",
    "",
    "Programs included:",
    "196: RAN1     entry( fixed binary ) returns( float )",
    "197: RAN2     entry( fixed binary ) returns( float )",
    "199: RAN3     entry( fixed binary ) returns( float )",
    "458: FMOMENT  entry( <see description> )",
    rule,
};

}  // namespace

void DOC() {
  // put throws std::logic_error on a closed stream, so this has to come before the loop.
  SYSPRINT.open(stdout_append);
  for (const std::string_view line : banner) SYSPRINT.put(line);
  // Flushes the banner and leaves the stream closed; TEST opens it again before writing its title.
  SYSPRINT.close();
}

}  // namespace qorv::driver
