// The sequences each seed starts, against tests/data/sequence_answers.txt, by every path that makes
// them: single draws, generate whole and in pieces, discard then draws, the integer output and the
// procedures. A value wrong at any one of the first million draws changes a hash.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <qorv/engines.h>
#include <qorv/library.h>

#include "answer_table.h"
#include "engine_helpers.h"
#include "probe.h"
#include "sequence_answers.h"

namespace qorv {
namespace {

using support::hashed_draws;
using support::listed_draws;
using support::SequenceAnswer;
using Words = std::vector<std::uint32_t>;

const std::string table = QORV_DATA_DIR "/sequence_answers.txt";

// The first hashed_draws draws of engine, each made by draw(engine), from draw number first on
// (the earlier ones already in made).
template <class Engine, class Draw>
void continue_run(Words& made, std::size_t first, Engine& engine, Draw draw) {
  made.resize(hashed_draws);
  for (std::size_t i = first; i < hashed_draws; ++i) made[i] = draw(engine);
}

template <class Engine>
Words single_draws(Integer seed) {
  Engine engine(seed);
  Words made;
  continue_run(made, 0, engine, [](Engine& e) { return bits(e()); });
  return made;
}

Words bits_of(const std::vector<Real>& values) {
  Words made;
  made.reserve(values.size());
  for (const Real x : values) made.push_back(bits(x));
  return made;
}

// Where made and known part, by draw number from 1.
::testing::AssertionResult same_draws(const Words& made, const Words& known, const char* what) {
  int differing = 0;
  std::size_t first = 0;
  for (std::size_t i = known.size(); i-- > 0;) {
    if (made[i] != known[i]) ++differing, first = i;
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  std::ostringstream message;
  message << what << ": draw " << first + 1 << " made " << std::hex << made[first]
          << ", the table has " << known[first] << std::dec << "; " << differing << " of the first "
          << known.size() << " differ";
  return ::testing::AssertionFailure() << message.str();
}

// made, the first hashed_draws deviates' bits, against the answer's listed deviates and hash.
void expect_deviates(const Words& made, const SequenceAnswer& known) {
  ASSERT_EQ(made.size(), hashed_draws);
  EXPECT_TRUE(same_draws(made, known.deviates, "deviates"));
  EXPECT_EQ(support::sha256_of(made), known.deviates_sha256)
      << "the first " << hashed_draws << " deviates";
}

// The answer a row of Engine's would have, made by single draws; other generators' rows as they
// are.
template <class Engine>
std::string answer_made(const support::AnswerRow& row) {
  support::SequenceQuestion question;
  if (!support::read_question(row, question)) ADD_FAILURE() << "not a question: " << row.question;
  if (question.generator != procedure_name<Engine>()) return row.answer;
  Words made = single_draws<Engine>(question.seed);
  if (question.kind.starts_with("integers")) {
    if constexpr (HasIntegers<Engine>::value) {
      Engine engine(question.seed);
      continue_run(made, 0, engine, [](Engine& e) { return std::uint32_t(e.next_integer()); });
    } else {
      ADD_FAILURE() << procedure_name<Engine>() << " has no integers: " << row.question;
    }
  }
  if (question.kind.ends_with("-sha256")) return support::sha256_of(made);
  made.resize(listed_draws);
  return question.kind == "integers" ? support::decimal_words(made) : support::hex_words(made);
}

template <class Engine>
class SequenceAnswers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Once per generator, though two suites share its rows.
    if (support::regenerating_answers() && !regenerated) {
      support::rewrite_answers(table, answer_made<Engine>);
      regenerated = true;
    }
  }
  void SetUp() override {
    if (regenerated) GTEST_SKIP() << "regenerated " << procedure_name<Engine>() << "'s rows";
    known = support::read_sequence_answers(table, procedure_name<Engine>());
    ASSERT_FALSE(known.empty()) << "no rows for " << procedure_name<Engine>();
  }

  static inline bool regenerated = false;
  std::vector<SequenceAnswer> known;
};
TYPED_TEST_SUITE(SequenceAnswers, Engines, EngineNames);

TYPED_TEST(SequenceAnswers, AreTheSingleDraws) {
  for (const SequenceAnswer& answer : this->known) {
    SCOPED_TRACE(::testing::PrintToString(answer));
    expect_deviates(single_draws<TypeParam>(answer.seed), answer);
  }
}

// Whole, and in pieces that start the bulk path off a table boundary and end it part way.
TYPED_TEST(SequenceAnswers, AreWhatGenerateFills) {
  for (const SequenceAnswer& answer : this->known) {
    SCOPED_TRACE(::testing::PrintToString(answer));
    std::vector<Real> whole(hashed_draws);
    TypeParam(answer.seed).generate(whole.begin(), whole.end());
    expect_deviates(bits_of(whole), answer);

    std::vector<Real> pieces(hashed_draws);
    TypeParam engine(answer.seed);
    Real* at = pieces.data();
    for (const std::size_t n : {1, 63, 64, 54, 97, 55, 200, 7, 1000, 65536}) {
      engine.generate(at, at + n);
      at += n;
    }
    engine.generate(at, pieces.data() + pieces.size());
    expect_deviates(bits_of(pieces), answer);
  }
}

TYPED_TEST(SequenceAnswers, FollowADiscard) {
  for (const SequenceAnswer& answer : this->known) {
    SCOPED_TRACE(::testing::PrintToString(answer));
    for (const std::size_t n : {1, 54, 55, 56, 96, 97, 98, 500, 999}) {
      TypeParam engine(answer.seed);
      engine.discard(n);
      EXPECT_EQ(bits(engine()), answer.deviates[n]) << "draw " << n + 1 << ", after a discard";
    }
    // Past the listed draws, the hash tells: the draws before n made one by one, the rest after a
    // discard, from where it starts to jump on.
    const Words drawn = single_draws<TypeParam>(answer.seed);
    for (const unsigned long long n : {EngineTraits<TypeParam>::jump_threshold, 600001ull}) {
      if (n == 0) continue;
      SCOPED_TRACE("discard " + std::to_string(n));
      Words made(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(n));
      TypeParam engine(answer.seed);
      engine.discard(n);
      continue_run(made, n, engine, [](TypeParam& e) { return bits(e()); });
      EXPECT_EQ(support::sha256_of(made), answer.deviates_sha256);
    }
  }
}

// A negative seed re-initialises the procedure in this process; any other seed starts it only in a
// fresh one, where the probe calls it.
TYPED_TEST(SequenceAnswers, AreTheProceduresCalls) {
  for (const SequenceAnswer& answer : this->known) {
    SCOPED_TRACE(::testing::PrintToString(answer));
    if (answer.seed < 0) {
      Integer variable = answer.seed;
      Words made;
      continue_run(made, 0, variable,
                   [](Integer& seed) { return bits(procedure<TypeParam>(seed)); });
      expect_deviates(made, answer);
      continue;
    }
    std::string calls = procedure_name<TypeParam>() + ' ' + std::to_string(answer.seed);
    for (std::size_t i = 1; i < listed_draws; ++i) calls += " =";
    // Each result to 9 significant digits, which read back give its binary32 value exactly, and
    // the seed after it.
    std::istringstream printed(support::probe(calls));
    Words made;
    for (std::string deviate, seed_after; printed >> deviate >> seed_after;) {
      made.push_back(bits(std::strtof(deviate.c_str(), nullptr)));
    }
    ASSERT_EQ(made.size(), listed_draws);
    EXPECT_TRUE(same_draws(made, answer.deviates, "deviates in a fresh process"));
  }
}

template <class Engine>
class SequenceIntegerAnswers : public SequenceAnswers<Engine> {};
TYPED_TEST_SUITE(SequenceIntegerAnswers, EnginesWithIntegers, EngineNames);

TYPED_TEST(SequenceIntegerAnswers, AreTheIntegerOutputs) {
  for (const SequenceAnswer& answer : this->known) {
    SCOPED_TRACE(::testing::PrintToString(answer));
    ASSERT_FALSE(answer.integers.empty());
    TypeParam engine(answer.seed);
    IntegerOutput integers(engine);
    Words made;
    continue_run(made, 0, integers, [](IntegerOutput<TypeParam>& out) { return out(); });
    EXPECT_TRUE(same_draws(made, answer.integers, "integers"));
    EXPECT_EQ(support::sha256_of(made), answer.integers_sha256)
        << "the first " << hashed_draws << " integers";
  }
}

}  // namespace
}  // namespace qorv
