// The engines' state text: a line that reads back as the same engine, and the lines that are
// rejected, field by field and as a whole.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include <qorv/engines.h>

#include "engine_fields.h"
#include "engine_helpers.h"

namespace qorv {
namespace {

// A field of a state line replaced by another token, and whether that is still a state.
struct FieldCase {
  const char* what;
  std::size_t field;  // 0 is the engine's name
  std::string token;
  bool accepted;
};

// A whole line's fields, and whether they make a state.
struct WholeCase {
  const char* what;
  std::vector<std::string> tokens;
  bool accepted;
};

// The first fields, then count copies of one more.
std::vector<std::string> with_fields(std::vector<std::string> first, std::size_t count,
                                     const char* field) {
  first.insert(first.end(), count, field);
  return first;
}

// A float as a state line spells it: the shortest digits that read back as it.
std::string spelled(Real x) {
  char digits[32];
  return {digits, std::to_chars(digits, digits + sizeof digits, x).ptr};
}

std::string top_of(Integer modulus) { return std::to_string(modulus - 1); }
std::string past(Integer modulus) { return std::to_string(modulus); }

template <class Engine>
struct Traits;

template <>
struct Traits<Ran1> {
  using Other = Ran2;
  // Fields: g1, g2, g3, then the 97 slots.
  static inline const Integer m1 = detail::ran1::generator1.modulus,
                              m2 = detail::ran1::generator2.modulus,
                              m3 = detail::ran1::generator3.modulus;
  static inline const FieldCase fields[] = {
      {"g1 at the top of its range", 1, top_of(m1), true},
      {"g1 past its modulus", 1, past(m1), false},
      {"g2 at the top of its range", 2, top_of(m2), true},
      {"g2 past its modulus", 2, past(m2), false},
      {"g3 at the top of its range", 3, top_of(m3), true},
      {"g3 past its modulus", 3, past(m3), false},
      {"a slot holding 1, which the fraction reaches", 4, "1", true},
      {"a slot holding 1 spelled 1.0", 4, "1.0", false},
      {"a slot holding 1 spelled 1e0", 4, "1e0", false},
      {"a slot holding a value below the smallest fraction above 0", 4, "1e-12", false},
      {"a slot holding minus zero", 4, "-0", false},
      {"a slot above 1", 50, "1.0000001", false},
      {"a slot not a number", 99, "nan", false},
      {"a slot infinite", 99, "inf", false},
  };

  // Puts the fraction of (g1, g2) into slot 97, where seeding leaves it.
  static constexpr std::size_t repaired_field = 100;
  static void make_consistent(std::vector<std::string>& tokens) {
    tokens.at(repaired_field) = spelled(fraction_of(tokens));
  }
  static Real fraction_of(const std::vector<std::string>& tokens) {
    return detail::ran1::fraction(std::stoi(tokens.at(1)), std::stoi(tokens.at(2)));
  }
  // tokens: the line of source, a state after draws, whose fraction of (g1, g2) is in the slot
  // g3 picks.
  static std::vector<WholeCase> whole_states(const std::vector<std::string>& tokens,
                                             const Ran1& source) {
    // The field of the slot that g3 picks.
    const std::size_t picked =
        4 + static_cast<std::size_t>(detail::ran1::generator3.slot(detail::fields_of(source).g3));
    if (picked == repaired_field) return {};
    auto nowhere = tokens, seeded = tokens;
    nowhere[picked] = nowhere[repaired_field] = "1";
    seeded[picked] = "1";
    make_consistent(seeded);
    return {
        {"zeros for every slot", with_fields({"qorv::Ran1", "5", "5", "5"}, 97, "0"), false},
        {"the fraction of (g1, g2) in neither slot written last", nowhere, false},
        {"the fraction of (g1, g2) in slot 97, as seeding leaves it", seeded, true},
    };
  }
};

template <>
struct Traits<Ran2> {
  using Other = Ran3;
  // Fields: the congruential state, the value handed out last, then the 97 slots.
  static inline const Integer m = detail::ran2::modulus;
  static inline const FieldCase fields[] = {
      {"the congruential state at the top of its range", 1, top_of(m), true},
      {"the congruential state past its modulus", 1, past(m), false},
      {"the last value at the top of its range", 2, top_of(m), true},
      {"the last value past it, which would pick slot 98", 2, past(m), false},
      {"a slot at the top of its range", 99, top_of(m), true},
      {"a slot past its modulus", 99, past(m), false},
      {"a slot holding a deviate, not its integer", 4, "0.5", false},
      {"a slot spelled with a leading zero", 4, "01", false},
  };

  // Puts the congruential state into slot 1, as if the last draw had emptied it.
  static constexpr std::size_t repaired_field = 3;
  static void make_consistent(std::vector<std::string>& tokens) {
    tokens.at(repaired_field) = tokens.at(1);
  }

  // tokens: the line of source, a state after draws, whose congruential state is in a slot.
  static std::vector<WholeCase> whole_states(const std::vector<std::string>& tokens,
                                             const Ran2& source) {
    auto nowhere = tokens;
    const Integer congruential = detail::fields_of(source).congruential;
    const std::string spelled_state = std::to_string(congruential);
    for (std::size_t field = 3; field < nowhere.size(); ++field) {
      if (nowhere[field] == spelled_state) nowhere[field] = std::to_string((congruential + 1) % m);
    }
    auto seeded = nowhere;
    seeded.at(2) = spelled_state;
    return {
        {"zeros for every slot", with_fields({"qorv::Ran2", "5", "7"}, 97, "0"), false},
        {"the congruential state in no slot and not the last value", nowhere, false},
        {"the congruential state as the last value, as seeding leaves it", seeded, true},
    };
  }
};

template <>
struct Traits<Ran3> {
  using Other = Ran1;
  // Fields: the slot drawn last, then slots 1 .. 55.
  static inline const Integer m = detail::ran3::modulus;
  static inline const FieldCase fields[] = {
      {"the first slot as the one drawn last", 1, "1", true},
      {"the last slot as the one drawn last", 1, std::to_string(detail::ran3::table_size), true},
      {"slot 0, outside the table", 1, "0", false},
      {"the slot past the table", 1, std::to_string(detail::ran3::table_size + 1), false},
      {"a slot at the top of its range", 56, top_of(m), true},
      {"a slot past the modulus", 56, past(m), false},
      {"a slot spelled with a leading zero", 56, "0999999999", false},
  };

  static constexpr std::size_t repaired_field = 0;  // every state's fields are consistent alone
  static void make_consistent(std::vector<std::string>&) {}

  // tokens: the line of source.
  static std::vector<WholeCase> whole_states(const std::vector<std::string>& tokens,
                                             const Ran3& source) {
    const auto slots = detail::fields_of(source).slots;
    const auto times = [&](long long factor) {
      auto changed = tokens;
      for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        changed.at(2 + slot) = std::to_string(slots[slot] * factor % m);
      }
      return changed;
    };
    const auto with_last = [](std::vector<std::string> fields, const char* last) {
      fields.back() = last;
      return fields;
    };
    const auto all = [](const char* slot) { return with_fields({"qorv::Ran3", "55"}, 55, slot); };
    return {
        {"zeros for every slot", all("0"), false},
        {"every slot even", all("2"), false},
        {"every slot a multiple of 5", all("5"), false},
        {"the saved slots doubled: every one even", times(2), false},
        {"the saved slots times 5: every one a multiple of 5", times(5), false},
        {"every slot even but one odd", with_last(all("2"), "1"), true},
        {"every slot a multiple of 5 but one", with_last(all("5"), "2"), true},
    };
  }
};

template <class Engine>
class EngineTextTest : public ::testing::Test {};
TYPED_TEST_SUITE(EngineTextTest, Engines, EngineNames);

// From the start and from points around the tables' sizes: each index at its ends.
TYPED_TEST(EngineTextTest, RestoredFromItsLineContinuesAsTheSavedOne) {
  for (const int drawn_before : {0, 1, 54, 55, 97, 1234}) {
    SCOPED_TRACE(std::to_string(drawn_before) + " draws before saving");
    TypeParam engine(-7);
    engine.discard(static_cast<unsigned long long>(drawn_before));
    const std::string line = saved_line(engine);
    ASSERT_EQ(line.find('\n'), line.size() - 1) << "not one line: " << line;

    std::istringstream saved(line);
    TypeParam restored(-99);
    ASSERT_TRUE(saved >> restored);
    EXPECT_EQ(restored, engine);
    EXPECT_EQ(draws(restored, 1000), draws(engine, 1000));
  }
}

TYPED_TEST(EngineTextTest, StatesFollowingEachOtherInAStreamReadBackInTurn) {
  TypeParam first(-7), second(-8);
  second.discard(10);
  std::stringstream stream;
  stream << first << second;
  TypeParam first_back, second_back;
  ASSERT_TRUE(stream >> first_back >> second_back);
  EXPECT_EQ(first_back, first);
  EXPECT_EQ(second_back, second);
}

// A malformed line is rejected whole: failbit, and the engine exactly as before. The line comes
// from another state than the engine's, so that a field taken before the fault would show.
TYPED_TEST(EngineTextTest, RejectsALineThatIsNotOneOfItsStates) {
  TypeParam source(-7);
  source.discard(100);
  const TypeParam saved(-8);
  std::string line = saved_line(source);
  line.pop_back();
  std::vector<std::string> tokens;
  std::istringstream split(line);
  for (std::string token; split >> token;) tokens.push_back(token);
  const auto with_field = [&](std::size_t field, const std::string& token) {
    auto changed = tokens;
    changed.at(field) = token;
    std::string joined = changed[0];
    for (std::size_t i = 1; i < changed.size(); ++i) joined += ' ' + changed[i];
    return joined;
  };
  const std::string last_dropped = line.substr(0, line.rfind(' '));
  // Reads the fields as one line; an accepted line must write back as it was.
  const auto expect_read_as = [&](const std::vector<std::string>& fields, bool accepted) {
    std::string text = fields.at(0);
    for (std::size_t i = 1; i < fields.size(); ++i) text += ' ' + fields[i];
    TypeParam engine = saved;
    std::istringstream in(text);
    in >> engine;
    EXPECT_EQ(in.fail(), !accepted) << text;
    if (accepted) {
      EXPECT_EQ(saved_line(engine), text + '\n');
      EXPECT_NO_THROW(engine.discard(1000));
    } else {
      EXPECT_EQ(engine, saved);
    }
  };

  struct Malformed {
    const char* what;
    std::string text;
  };
  const Malformed cases[] = {
      {"nothing", ""},
      {"a blank line", " \n"},
      {"the name alone", tokens[0]},
      {"the last field missing", last_dropped},
      {"one field too many", line + " 0"},
      {"the state twice on one line", line + ' ' + line},
      {"the fields without the name", line.substr(line.find(' ') + 1)},
      {"another engine's name", with_field(0, "qorv::Ran0")},
      {"another engine's state", saved_line(typename Traits<TypeParam>::Other(-7))},
      {"a word for a field", with_field(1, "x")},
      {"a number followed by letters", with_field(2, tokens[2] + "x")},
      {"a number with a plus sign", with_field(1, "+" + tokens[1])},
      {"a negative field", with_field(1, "-1")},
      {"a field beyond 32 bits", with_field(1, "99999999999")},
      {"a field with a leading zero", with_field(1, "0" + tokens[1])},
      {"a null character inside a field", with_field(1, tokens[1] + '\0' + "1")},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    TypeParam engine = saved;
    std::istringstream in(text);
    in >> engine;
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(engine, saved);
  }

  // One field changed, the others made consistent again, so that only that field decides.
  for (const auto& [what, field, token, accepted] : Traits<TypeParam>::fields) {
    SCOPED_TRACE(what);
    ASSERT_NE(field, Traits<TypeParam>::repaired_field);
    auto changed = tokens;
    changed.at(field) = token;
    Traits<TypeParam>::make_consistent(changed);
    expect_read_as(changed, accepted);
  }

  const auto whole_states = Traits<TypeParam>::whole_states(tokens, source);
  ASSERT_FALSE(whole_states.empty());
  for (const auto& [what, fields, accepted] : whole_states) {
    SCOPED_TRACE(what);
    expect_read_as(fields, accepted);
  }
}

// The rows of state_lines.txt, each text written out for one saved line.
struct LineRow {
  bool accepted;
  std::string text;
};

std::vector<LineRow> state_line_rows(const std::string& line) {
  const std::size_t space = line.find(' ');
  const std::string name = line.substr(0, space), fields = line.substr(space + 1);
  std::ifstream table(QORV_DATA_DIR "/state_lines.txt");
  EXPECT_TRUE(table) << "no state_lines.txt";
  std::vector<LineRow> rows;
  for (std::string row; std::getline(table, row);) {
    if (row.empty() || row[0] == '#') continue;
    const std::string verdict = row.substr(0, row.find(' '));
    EXPECT_TRUE(verdict == "accept" || verdict == "reject") << row;
    const std::string pattern = row.size() > verdict.size() ? row.substr(verdict.size() + 1) : "";
    std::string text;
    for (std::size_t at = 0; at < pattern.size();) {
      const std::string_view rest = std::string_view(pattern).substr(at);
      if (rest.starts_with("{line}")) {
        text += line;
        at += 6;
      } else if (rest.starts_with("{name}")) {
        text += name;
        at += 6;
      } else if (rest.starts_with("{fields}")) {
        text += fields;
        at += 8;
      } else if (rest.starts_with("\\x") && rest.size() >= 4) {
        text += static_cast<char>(std::stoi(std::string(rest.substr(2, 2)), nullptr, 16));
        at += 4;
      } else {
        text += pattern[at++];
      }
    }
    rows.push_back({verdict == "accept", text});
  }
  EXPECT_FALSE(rows.empty());
  return rows;
}

// The grammar of a line, read with noskipws as a restore from a string reads it: the whole text
// one line, its newline optional. A line read gives the saved engine, even when more text follows
// it; a line refused leaves the engine as it was.
TYPED_TEST(EngineTextTest, ReadsTheTableOfLinesAsEveryLanguageDoes) {
  TypeParam saved(-7);
  saved.discard(100);
  std::string line = saved_line(saved);
  line.pop_back();
  const TypeParam before(-8);
  for (const auto& [accepted, text] : state_line_rows(line)) {
    SCOPED_TRACE(::testing::PrintToString(text));
    TypeParam engine = before;
    std::istringstream in(text);
    const bool read = !(in >> std::noskipws >> engine).fail();
    EXPECT_EQ(read && in.peek() == std::char_traits<char>::eof(), accepted);
    EXPECT_EQ(engine, read ? saved : before);
  }
}

// As every formatted extractor, >> skips leading whitespace unless noskipws is set.
TYPED_TEST(EngineTextTest, SkipsLeadingWhitespaceUnlessTold) {
  const TypeParam saved(-7), before(-8);
  const std::string text = " \n\t\v\r\n" + saved_line(saved);
  TypeParam skipping = before, strict = before;
  std::istringstream in(text), strict_in(text);
  EXPECT_TRUE(in >> skipping);
  EXPECT_EQ(skipping, saved);
  EXPECT_FALSE(strict_in >> std::noskipws >> strict);
  EXPECT_EQ(strict, before);
}

// A line longer than any state is not read to its end: a blank-padded state is rejected, and the
// next line is read as usual; an endless line costs no more than the limit.
TYPED_TEST(EngineTextTest, StopsReadingALineLongerThanAnyState) {
  const TypeParam saved(-8), next(-9);
  std::string padded = saved_line(TypeParam(-7));
  padded.insert(padded.size() - 1, state_line_limit, ' ');
  std::istringstream in(padded + saved_line(next));
  TypeParam engine = saved;
  EXPECT_FALSE(in >> engine);
  EXPECT_EQ(engine, saved);
  in.clear();
  EXPECT_TRUE(in >> engine);
  EXPECT_EQ(engine, next);

  // A stream of digits without end.
  class Endless : public std::streambuf {
   public:
    std::size_t served = 0;

   private:
    int_type underflow() override {
      buffer_.fill('7');
      setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
      served += buffer_.size();
      return traits_type::to_int_type('7');
    }
    std::array<char, 1024> buffer_;
  } endless;
  std::istream digits(&endless);
  engine = saved;
  EXPECT_FALSE(digits >> engine);
  EXPECT_EQ(engine, saved);
  EXPECT_LE(endless.served, state_line_limit + 1024);
}

// As a formatted inserter does, << resets the width, and it pads nothing itself.
TYPED_TEST(EngineTextTest, WritingLeavesNoWidthInForce) {
  const TypeParam engine(-7);
  std::ostringstream out;
  out << std::setw(30) << engine << 42;
  EXPECT_EQ(out.str(), saved_line(engine) + "42");
}

// Every state that seeding and drawing reach reads back: from seeds across the whole range, through
// the first draws one at a time and then at longer steps.
TYPED_TEST(EngineTextTest, ReadsBackEveryStateSeedingAndDrawingReach) {
  for (const Integer seed : {0, 1, -1, 2, -12345, 31415926, -2147483647, 2147483647}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TypeParam engine(seed);
    for (int drawn = 0; drawn <= 3000; drawn += drawn < 300 ? 1 : 97) {
      std::istringstream in(saved_line(engine));
      TypeParam restored(-99);
      ASSERT_TRUE(in >> restored) << "after " << drawn << " draws: " << in.str();
      ASSERT_EQ(restored, engine);
      engine.discard(drawn < 300 ? 1 : 97);
    }
  }
}

// Drawn with the congruential state in the caller's variable, as RAN2 draws, an engine's line still
// reads back, and continues as the caller's variable would, left as it is.
TEST(Ran2Engine, ALineWrittenAfterDrawsWithTheCallersStateReadsBack) {
  Ran2 engine(-7);
  Integer state = engine.congruential();
  for (int drawn = 0; drawn < 500; ++drawn) {
    SCOPED_TRACE("after " + std::to_string(drawn) + " draws");
    std::istringstream in(saved_line(engine));
    Ran2 restored(-99);
    ASSERT_TRUE(in >> restored) << in.str();
    ASSERT_EQ(restored.next_integer(), engine.next_integer(state));
    ASSERT_EQ(restored, engine);
  }
}

}  // namespace
}  // namespace qorv
