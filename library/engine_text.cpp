// The engines' states as text: one line, the engine's name and then the fields, each a value it can
// hold in a running engine. Reading checks every one, so that a restored engine can never index out
// of its tables, leave a generator's modulus, nor hand out a value its generator cannot.
#include <algorithm>
#include <bit>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include <qorv/engines.h>

namespace qorv {

namespace {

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

  // Integers, and for floats the shortest digits that read back as the same float.
  template <class Number, class... Check>
  requires std::is_arithmetic_v<Number>
  void operator()(Number value, Check...) {
    char digits[32];
    line_ += ' ';
    line_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  }

  std::ostream& finish(std::ostream& out) {
    line_ += '\n';
    return out.write(line_.data(), static_cast<std::streamsize>(line_.size()));
  }

 private:
  std::string line_;
};

class Reader {
 public:
  // Skips whitespace first, as formatted input does, so that saved states can follow each other.
  explicit Reader(std::istream& in) : in_(in) {
    if (std::istream::sentry(in_)) std::getline(in_, line_);
    rest_ = line_;
  }

  void operator()(std::string_view name) { ok_ = ok_ && next_token() == name; }

  void operator()(Integer& field, Integer low, Integer high) {
    Integer value = 0;
    ok_ = ok_ && parse(value) && value >= low && value <= high;
    if (ok_) field = value;
  }

  void operator()(Real& field, bool (*valid)(Real)) {
    Real value = 0;
    ok_ = ok_ && parse(value) && valid(value);
    if (ok_) field = value;
  }

  // Whether the line held exactly the fields visited, each valid; if not, sets failbit.
  bool complete() {
    ok_ = ok_ && next_token().empty();
    if (!ok_) in_.setstate(std::ios::failbit);
    return ok_;
  }

 private:
  // The next token, if it is all one number.
  template <class Number>
  bool parse(Number& value) {
    const std::string_view token = next_token();
    const char* const end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, value);
    return error == std::errc{} && stop == end;
  }

  std::string_view next_token() {
    constexpr std::string_view blanks = " \t\r";
    rest_.remove_prefix(std::min(rest_.find_first_not_of(blanks), rest_.size()));
    const std::string_view token = rest_.substr(0, rest_.find_first_of(blanks));
    rest_.remove_prefix(token.size());
    return token;
  }

  std::istream& in_;
  std::string line_;
  std::string_view rest_;
  bool ok_ = true;
};

}  // namespace

namespace detail {

struct StateText {
  // Each engine's line, field by field, for writing (a const engine) and reading alike.

  template <ConstOr<Ran1> Self, class Visit>
  static void fields(Self& engine, Visit& visit) {
    visit("qorv::Ran1");
    visit(engine.g1_, 0, Ran1::generator1.modulus - 1);
    visit(engine.g2_, 0, Ran1::generator2.modulus - 1);
    visit(engine.g3_, 0, Ran1::generator3.modulus - 1);
    for (auto& slot : engine.table_) visit(slot, is_ran1_fraction);
  }

  template <ConstOr<Ran2> Self, class Visit>
  static void fields(Self& engine, Visit& visit) {
    constexpr Integer high = Ran2::integer_max;
    visit("qorv::Ran2");
    visit(engine.congruential_, 0, high);
    // The last value picks the next slot: any larger value falls outside the table.
    visit(engine.last_, 0, high);
    for (auto& slot : engine.table_) visit(slot, 0, high);
  }

  template <ConstOr<Ran3> Self, class Visit>
  static void fields(Self& engine, Visit& visit) {
    visit("qorv::Ran3");
    visit(engine.a_, 1, 55);
    for (std::size_t slot = 1; slot <= 55; ++slot) visit(engine.table_[slot], 0, Ran3::integer_max);
  }

  template <class Engine>
  static std::ostream& write(std::ostream& out, const Engine& engine) {
    Writer writer;
    fields(engine, writer);
    return writer.finish(out);
  }

  template <class Engine>
  static std::istream& read(std::istream& in, Engine& engine) {
    Reader reader(in);
    Engine restored = engine;
    fields(restored, reader);
    if (reader.complete()) engine = restored;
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

}  // namespace qorv
