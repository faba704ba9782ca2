// The engines' states as text: one line, the engine's name and then the fields, each a value it can
// hold in a running engine, spelled as a write spells it. Reading checks every field, so that a
// restored engine can never index out of its tables, leave a generator's modulus, nor hand out a
// value its generator cannot, and then the fields together, against what seeding and drawing
// always leave true (engines.h lists it). The checks are written over the line's fields, not over
// an engine's members, so that they stay true whatever an engine keeps inside.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <variant>

#include <qorv/engines.h>

#include "engine_fields.h"
#include "number_spelling.h"
#include "state_line.h"

namespace qorv {

namespace {

using detail::parse_real, detail::spelling;

template <class Self, class Engine>
concept ConstOr = std::same_as<std::remove_const_t<Self>, Engine>;

// Whether x is a value of RAN1's fraction, and so one its slots can hold. The exact value
// (g1 + g2 * scale2) * scale1 grows with k = g1 * modulus2 + g2, because g2 * scale2 stays below 1,
// and rounding keeps the order: the first k whose fraction is not below x decides.
bool is_ran1_fraction(Real x) {
  using detail::ran1::modulus1, detail::ran1::modulus2;
  static_assert(static_cast<double>(detail::ran1::scale2) * (modulus2 - 1) < 1);
  constexpr std::int64_t m2 = modulus2, end = std::int64_t{modulus1} * m2;
  const auto fraction = [](std::int64_t k) {
    return detail::ran1::fraction(static_cast<Integer>(k / m2), static_cast<Integer>(k % m2));
  };
  if (!(x >= 0)) return false;  // NaN too
  std::int64_t low = 0, high = end;
  while (low < high) {
    const std::int64_t middle = low + (high - low) / 2;
    if (fraction(middle) < x) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  // Compared as bits: -0 equals 0 but is not a fraction.
  return low < end &&
         std::bit_cast<std::uint32_t>(fraction(low)) == std::bit_cast<std::uint32_t>(x);
}

class Writer {
 public:
  void operator()(std::string_view name) { line_ = name; }

  template <class Number, class... Check>
  requires std::is_arithmetic_v<Number>
  void operator()(Number value, Check...) {
    line_ += ' ';
    line_ += spelling(value).view();
  }

  // Unformatted, the line ignores the stream's width; it is reset all the same, as a formatted
  // inserter does, so that it does not carry over to the next item.
  std::ostream& finish(std::ostream& out) {
    line_ += '\n';
    out.write(line_.data(), static_cast<std::streamsize>(line_.size()));
    out.width(0);
    return out;
  }

 private:
  std::string line_;
};

// The one grammar of a state line, whatever reads it: the engine's name and its fields, each
// separated from the one before by a single space, each spelled as a write spells it; nothing
// before the name, nothing after the last field, no line longer than the limit.
class Reader {
 public:
  explicit Reader(std::string_view line) : rest_(line), ok_(line.size() <= state_line_limit) {}

  void operator()(std::string_view name) { ok_ = ok_ && next_token() == name; }

  void operator()(Integer& field, Integer low, Integer high) {
    Integer value = 0;
    ok_ = ok_ && parse(value) && value >= low && value <= high;
    if (ok_) field = value;
  }

  void operator()(Real& field, bool (*valid)(Real)) {
    Real value = 0;
    ok_ = ok_ && parse_real(next_token(), value) && valid(value);
    if (ok_) field = value;
  }

  // Whether the line held exactly the fields visited, each valid, and the whole passes check.
  template <class Line>
  bool complete(const Line& line, bool (*check)(const Line&)) {
    return ok_ && rest_.empty() && check(line);
  }

 private:
  // The next token, if it is one integer spelled as a write spells it: no sign but a minus, no
  // leading zeros.
  bool parse(Integer& value) {
    const std::string_view token = next_token();
    const char* const end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, value);
    return error == std::errc{} && stop == end && spelling(value).view() == token;
  }

  // The next token: the name at the start, then what follows a single space up to the next space
  // or the end. An empty token, which no field is, stands for a missing or doubled space.
  std::string_view next_token() {
    if (!first_) {
      if (rest_.empty() || rest_.front() != ' ') return {};
      rest_.remove_prefix(1);
    }
    first_ = false;
    const std::string_view token = rest_.substr(0, rest_.find(' '));
    rest_.remove_prefix(token.size());
    return token;
  }

  std::string_view rest_;
  bool first_ = true;
  bool ok_;
};

// The line >> reads from a stream: after the whitespace the sentry skips (unless noskipws), up to
// its newline, which is taken and not kept. A line longer than the limit is not read to its end:
// failbit, with the rest left unread.
class StreamLine {
 public:
  explicit StreamLine(std::istream& in) {
    if (!std::istream::sentry(in)) return;
    in.getline(line_, sizeof line_);
    const auto extracted = static_cast<std::size_t>(in.gcount());
    length_ = in.eof() ? extracted : extracted - 1;
    ok_ = !in.fail();
  }

  bool ok() const { return ok_; }
  std::string_view view() const { return {line_, length_}; }

 private:
  char line_[state_line_limit + 1];  // and the terminating null getline stores
  std::size_t length_ = 0;
  bool ok_ = false;
};

}  // namespace

namespace detail {

namespace {

// What seeding and drawing leave true of the whole line.
//
// Ran1: seeding writes slot 97 last, with the fraction of the (g1, g2) it leaves, and a draw
// writes the fraction of the new (g1, g2) into the slot the new g3 picks.
bool consistent(const Ran1Fields& line) {
  const auto bits = [](Real x) { return std::bit_cast<std::uint32_t>(x); };
  const std::uint32_t fraction = bits(ran1::fraction(line.g1, line.g2));
  const auto picked = static_cast<std::size_t>(ran1::generator3.slot(line.g3));
  return bits(line.slots[picked]) == fraction || bits(line.slots.back()) == fraction;
}

// Ran2: seeding leaves the last value equal to the congruential state, and a draw puts the new
// congruential state into the slot it empties.
bool consistent(const Ran2Fields& line) {
  return line.last == line.congruential ||
         std::find(line.slots.begin(), line.slots.end(), line.congruential) != line.slots.end();
}

// Ran3: seeding writes a 1 into the table before its mixing rounds, and each mixing step and each
// draw subtracts one slot from another modulo 10^9, an invertible step. The slots therefore keep
// generating every residue: they are never all even, nor all multiples of 5.
bool consistent(const Ran3Fields& line) {
  const auto odd = [](Integer v) { return v % 2 != 0; };
  const auto not_fifth = [](Integer v) { return v % 5 != 0; };
  return std::any_of(line.slots.begin(), line.slots.end(), odd) &&
         std::any_of(line.slots.begin(), line.slots.end(), not_fifth);
}

}  // namespace

// Writes and reads the text; a friend of no engine, it reaches their fields through EngineFields.
struct StateText {
  // Each line, field by field, for writing (a const line) and reading alike.

  template <ConstOr<Ran1Fields> Line, class Visit>
  static void fields(Line& line, Visit& visit) {
    visit("qorv::Ran1");
    visit(line.g1, 0, ran1::generator1.modulus - 1);
    visit(line.g2, 0, ran1::generator2.modulus - 1);
    visit(line.g3, 0, ran1::generator3.modulus - 1);
    for (auto& slot : line.slots) visit(slot, is_ran1_fraction);
  }

  template <ConstOr<Ran2Fields> Line, class Visit>
  static void fields(Line& line, Visit& visit) {
    constexpr Integer high = Ran2::integer_max;
    visit("qorv::Ran2");
    visit(line.congruential, 0, high);
    // The last value picks the next slot: any larger value falls outside the table.
    visit(line.last, 0, high);
    for (auto& slot : line.slots) visit(slot, 0, high);
  }

  template <ConstOr<Ran3Fields> Line, class Visit>
  static void fields(Line& line, Visit& visit) {
    visit("qorv::Ran3");
    visit(line.last_slot, 1, ran3::table_size);
    for (auto& slot : line.slots) visit(slot, 0, Ran3::integer_max);
  }

  template <class Engine>
  static std::ostream& write(std::ostream& out, const Engine& engine) {
    Writer writer;
    const auto line = fields_of(engine);
    fields(line, writer);
    return writer.finish(out);
  }

  template <class Engine>
  static bool read(std::string_view text, Engine& engine) {
    Reader reader(text);
    decltype(fields_of(engine)) line{};
    fields(line, reader);
    const bool read = reader.complete(line, consistent);
    if (read) EngineFields::restore(engine, line);
    return read;
  }

  template <class Engine>
  static std::istream& read(std::istream& in, Engine& engine) {
    const StreamLine line(in);
    if (!(line.ok() && read(line.view(), engine))) in.setstate(std::ios::failbit);
    return in;
  }
};

}  // namespace detail

using detail::StateText;

std::ostream& operator<<(std::ostream& out, const Ran1& engine) {
  return StateText::write(out, engine);
}
std::ostream& operator<<(std::ostream& out, const Ran2& engine) {
  return StateText::write(out, engine);
}
std::ostream& operator<<(std::ostream& out, const Ran3& engine) {
  return StateText::write(out, engine);
}

std::istream& operator>>(std::istream& in, Ran1& engine) { return StateText::read(in, engine); }
std::istream& operator>>(std::istream& in, Ran2& engine) { return StateText::read(in, engine); }
std::istream& operator>>(std::istream& in, Ran3& engine) { return StateText::read(in, engine); }

namespace detail {

bool read_state_line(std::string_view line, AnyEngine engine) {
  return std::visit([line](auto* chosen) { return StateText::read(line, *chosen); }, engine);
}

}  // namespace detail

}  // namespace qorv
