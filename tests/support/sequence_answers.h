// The sequences every seed starts, as tests/data/sequence_answers.txt pins them: for one generator
// from one seed, the first draws listed one by one and a SHA-256 of many more, so that a value
// wrong at any draw, not only at the few that other tables pin, changes an answer.
//
// The table is a table of answer_table.h, one record a line, its fields separated by blanks:
//   GENERATOR SEED KIND -> VALUES...
// GENERATOR is RAN1, RAN2 or RAN3, SEED a decimal Integer, and KIND one of
//   deviates         the first listed_draws deviates, each its binary32 bits in 8 hex digits;
//   deviates-sha256  the SHA-256, in 64 hex digits, of the first hashed_draws deviates' bits, each
//                    as 4 bytes, least significant first;
//   integers         the integers those deviates are made of, in decimal (Ran2 and Ran3 only);
//   integers-sha256  likewise of the first hashed_draws integers.
// SEED's sequence is the engine's constructed from SEED, that is the procedure's in a fresh
// process first called with SEED, the seed variable then passed on from call to call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "answer_table.h"

namespace qorv::support {

inline constexpr std::size_t listed_draws = 1000;
inline constexpr std::size_t hashed_draws = 1000000;

struct SequenceAnswer {
  std::string generator;  // "RAN1", "RAN2" or "RAN3"
  std::int32_t seed;
  std::vector<std::uint32_t> deviates;  // bits of the first listed_draws
  std::string deviates_sha256;
  std::vector<std::uint32_t> integers;  // empty where the engine has none
  std::string integers_sha256;
};

// How a failing test shows its sequence.
void PrintTo(const SequenceAnswer& answer, std::ostream* out);

// The records for generator of the table at path, one per seed in the table's order; throws on a
// row that does not read as the head above says.
std::vector<SequenceAnswer> read_sequence_answers(const std::string& path,
                                                  const std::string& generator);

// A row's question split into its generator, seed and kind; false for a row that is none.
struct SequenceQuestion {
  std::string generator;
  std::int32_t seed;
  std::string kind;
};
bool read_question(const AnswerRow& row, SequenceQuestion& question);

// The answers as the table spells them.
std::string hex_words(const std::vector<std::uint32_t>& words);
std::string decimal_words(const std::vector<std::uint32_t>& words);
// The SHA-256 of words, each as 4 bytes least significant first, in 64 lower-case hex digits.
std::string sha256_of(const std::vector<std::uint32_t>& words);

}  // namespace qorv::support
