/// \file
/// \brief The engines Ran1, Ran2 and Ran3: RAN1, RAN2 and RAN3 as objects, each owning its whole
/// state, and IntegerOutput, which makes Ran2 and Ran3 bit generators for the standard library.
///
/// An engine constructed from a seed gives, bit for bit, the deviates that the procedure of the
/// same name gives in a fresh process first called with that seed; the procedures are themselves
/// thin wrappers over one engine each (RAN2's through Ran2's draw with the congruential state held
/// by the caller, RAN3's handing out what its engine generates in bulk). seed(s) restarts an engine
/// as if newly constructed from s, seed() as if default-constructed. generate(first, last) fills a
/// range with the next draws.
///
/// Engines are values: a copy goes its own way, and different engines may be used from different
/// threads at once. One engine, like any object, must not be used by two threads at once. Engines
/// seeded differently are not independent streams, for any of the three generators: to split work,
/// copy one Ran3 and jump each copy to its own block with discard (docs/streams.md):
///
/// \code
/// const qorv::Ran3 stream(-1);  // seeded once
/// qorv::Ran3 mine = stream;     // worker k's copy
/// mine.discard(k * block);      // tens of microseconds, however far
/// \endcode
///
/// With the standard library's `<random>`: the engines hand out floats, not integers, and are not
/// RandomNumberEngines, so the standard distributions do not take them. IntegerOutput is the bridge
/// for Ran2 and Ran3: it hands out the integers their deviates are made from. A distribution takes
/// its generator by non-const reference, so the IntegerOutput must be a named variable; an
/// algorithm such as std::shuffle takes it by value, so a temporary will do. Ran1 has no integer
/// output: its deviate is made of two generators' values, which no single integer range gives.
///
/// \code
/// qorv::Ran3 engine(-1);
/// qorv::IntegerOutput bits(engine);  // named: the distribution takes it by reference
/// std::uniform_int_distribution<int> die(1, 6);
/// const int roll = die(bits);
/// \endcode
///
/// operator<< writes an engine's complete state as one line of text, ending in a newline, and
/// operator>> reads such a line back: the engine then continues exactly as the saved one would.
/// Like a formatted inserter, << leaves the stream's width at 0; the line itself is never padded.
/// >> first skips whitespace, as formatted input does (unless noskipws is set), then reads one
/// line, up to and taking its newline or the end of the stream; it sets failbit and leaves the
/// engine unchanged unless the line is the engine's name and then exactly its fields, each after a
/// single space, with nothing before the name nor after the last field (no other blank, no carriage
/// return, no null), each field spelled as << spells it, within its range, and the fields together
/// consistent as every state that seeding and drawing reach is. The C, Python and Fortran restores
/// take the same lines, one optional newline after them and nothing else. The fields:
///   - Ran1: g1, g2, g3 and the 97 slots. Each g below its generator's modulus, each slot a value
///     of the fraction of some (g1, g2), and the fraction of the current (g1, g2) in the slot
///     written last: slot 97 after seeding, the one g3 picks after a draw.
///   - Ran2: the congruential state, the value handed out last and the 97 slots, each below the
///     modulus, and either the last value equal to the congruential state (after seeding) or the
///     congruential state in a slot (after a draw).
///   - Ran3: the slot drawn last, 1 .. 55, and slots 1 .. 55, each below 10^9, not all of them even
///     and not all multiples of 5.
///
/// These are necessary, not sufficient: some lines pass that no seed and draws reach, and run as
/// any state does. A line longer than state_line_limit characters is not read to its end: failbit,
/// the rest of the line left in the stream.
///
/// The per-draw code is inline and compiled with the caller's flags. Its float arithmetic is exact
/// scaling by powers of two, or products formed in double and rounded once to binary32: fusing any
/// of it with a caller's addition changes no value, under any -ffp-contract.
#pragma once

#include <qorv/detail/cxx20.h>  // first: it stops an older standard at once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include <qorv/detail/checked.h>
#include <qorv/detail/congruential.h>
#include <qorv/detail/export.h>
#include <qorv/detail/opaque.h>
#include <qorv/detail/raise.h>
#include <qorv/detail/ran1.h>
#include <qorv/detail/ran1_jump.h>
#include <qorv/detail/ran2.h>
#include <qorv/detail/ran3.h>
#include <qorv/detail/ran3_jump.h>
#include <qorv/detail/wrapping.h>
#include <qorv/types.h>

namespace qorv {

namespace detail {

struct EngineFields;  // an engine's saved fields, read and restored (engine_fields.h)
struct Ran1Bulk;      // Ran1's bulk generation (ran1_generate.cpp)
struct Ran3Bulk;      // Ran3's (ran3_generate.cpp)

// What generate fills: a contiguous range of Real.
template <class Out>
concept RealOutput =
    std::contiguous_iterator<Out> && std::same_as<std::iter_reference_t<Out>, Real&>;

// What Ran2::for_each_integer hands each integer to: a function that cannot throw, so that the
// engine's state, held elsewhere while it draws in bulk, is always put back.
template <class F>
concept IntegerSink = std::is_nothrow_invocable_v<F&, Integer>;

// How many values [first, last) holds; none when last comes before first, so that a range given
// backwards writes nothing rather than run past its buffer.
template <RealOutput Out>
std::size_t range_size(Out first, Out last) {
  return last > first ? static_cast<std::size_t>(last - first) : 0;
}

// n deviates into out, one call of the engine each.
template <class Engine>
void draw_each(Engine& engine, Real* out, std::size_t n) {
  for (Real* const end = out + n; out != end; ++out) *out = engine();
}

}  // namespace detail

/// The vector unit whose code the engines' generate runs, as QORV_VECTOR_UNIT spells it: `avx512`,
/// `avx2`, ..., or `none`, the code every processor runs. Chosen once, at the first call of this
/// or of a bulk generation: the unit QORV_VECTOR_UNIT in the environment names, if this processor
/// runs it and it is not above the one QORV_VECTOR_UNIT_MAX names, else the fastest that may run;
/// a request or ceiling not followed is said in one line on standard error. The values are the
/// same whichever runs.
QORV_API std::string_view vector_unit();

/// The longest line >> reads as a state. The longest an engine writes, Ran1's, is under 1600.
inline constexpr std::size_t state_line_limit = 4096;

/// RAN1's engine: three congruential generators, two joined into one fraction, shuffled through 97
/// slots that the third picks. The deviate can be exactly 1.0 (about once in 3.6 * 10^7 draws).
/// Only to reproduce results made with RAN1: it fails most of the statistical battery.
class Ran1 {
 public:
  using result_type = Real;                   ///< the deviate's type
  static constexpr Integer default_seed = 1;  ///< the seed of Ran1() and seed()

  /// As Ran1(default_seed).
  constexpr Ran1() : Ran1(default_seed) {}
  /// The engine RAN1 would be in a fresh process first called with value.
  constexpr explicit Ran1(Integer value) { seed(value); }

  /// Restarts the engine as if newly constructed from value; any Integer is a seed.
  constexpr void seed(Integer value) {
    // The subtraction wraps for seeds below -2147428875, as 32-bit hardware arithmetic does.
    Integer g1 = MOD(detail::wrapping::sub(generator1.increment, value), generator1.modulus);
    g1 = generator1.step(g1);
    Integer g2 = MOD(g1, generator2.modulus);
    g1 = generator1.step(g1);
    g3_ = MOD(g1, generator3.modulus);
    for (Real& slot : table_) {
      g1 = generator1.step(g1);
      g2 = generator2.step(g2);
      slot = detail::ran1::fraction(g1, g2);
    }
    g1_ = g1;
    g2_ = g2;
    derive();
  }
  /// Restarts the engine as if newly constructed from default_seed.
  constexpr void seed() { seed(default_seed); }

  /// The next deviate, from 0 to 1 inclusive.
  /// \throws SubscriptRange a shuffle index outside the table, which no accepted state causes
  Real operator()() {
    // Opaque, so that the compiler does not merge the three copies below into vector moves: the
    // next draw's loads would wait on a store they only partly overlap, which no store forwards
    // (bench/generators.cpp times the draw).
    Integer next1 = ahead1_, next2 = ahead2_, next3 = ahead3_;
    detail::opaque(next1);
    detail::opaque(next2);
    detail::opaque(next3);
    ahead1_ = two_steps1.step(g1_);
    ahead2_ = two_steps2.step(g2_);
    ahead3_ = two_steps3.step(g3_);
    g1_ = next1;
    g2_ = next2;
    g3_ = next3;
    const Integer j = 1 + generator3.slot(next3);
    if (j < 1 || j > detail::Congruential::slots) [[unlikely]]
      detail::raise_shuffle_index("RAN1");
    Real& slot = table_[static_cast<std::size_t>(j - 1)];
    const Real drawn = slot;
    slot = detail::ran1::fraction(next1, next2);
    return drawn;
  }

  /// Fills [first, last), a contiguous range of Real, with the deviates of as many calls of
  /// operator(), leaving the engine where they would; a range given backwards is empty. From
  /// bulk_minimum values on, in 16 or 32 vector lanes, each making a run of the draws, by the
  /// code of the unit vector_unit() names (with `none`, draw by draw).
  template <detail::RealOutput Out>
  void generate(Out first, Out last) {
    const std::size_t n = detail::range_size(first, last);
    if (n >= bulk_minimum)
      fill(std::to_address(first), n);
    else
      detail::draw_each(*this, std::to_address(first), n);
  }

  /// Leaves the engine exactly as n draws would, for any n. From detail::ran1::jump_threshold
  /// draws on by a jump: the three generators stepped by repeated squaring, O(log n), and each
  /// slot rebuilt from the last draw that picked it, found by walking the generators back (a few
  /// hundred steps on average, at most 243000); a few microseconds however far. Below, draw by
  /// draw, each draw making the table value it refills.
  void discard(unsigned long long n) {
    if (n >= detail::ran1::jump_threshold) {
      detail::ran1::jump(g1_, g2_, g3_, table_, n);
      derive();
      return;
    }
    for (; n != 0; --n) (*this)();
  }

  /// Whether two engines are in the same state: they then hand out the same deviates forever.
  friend bool operator==(const Ran1&, const Ran1&) = default;
  /// Writes the engine's whole state as one line of text (see the file's description).
  friend QORV_API std::ostream& operator<<(std::ostream& out, const Ran1& engine);
  /// Reads a line written by <<; on a line that is not a state, sets failbit and leaves engine as
  /// it was.
  friend QORV_API std::istream& operator>>(std::istream& in, Ran1& engine);

 private:
  friend detail::EngineFields;
  friend detail::Ran1Bulk;

  // Below this many values the lanes' set-up costs more than it saves.
  static constexpr std::size_t bulk_minimum = 64;
  QORV_API void fill(Real* out, std::size_t n);  // ran1_generate.cpp

  static constexpr const detail::Congruential& generator1 = detail::ran1::generator1;
  static constexpr const detail::Congruential& generator2 = detail::ran1::generator2;
  static constexpr const detail::Congruential& generator3 = detail::ran1::generator3;
  // Each generator runs in two lanes, two steps at a time, as Ran2's does: the state after next is
  // formed while the next is used, so that a draw waits on half a step.
  static constexpr detail::Congruential two_steps1 = generator1.two_steps();
  static constexpr detail::Congruential two_steps2 = generator2.two_steps();
  static constexpr detail::Congruential two_steps3 = generator3.two_steps();
  static_assert(two_steps1.step_is_exact() && two_steps2.step_is_exact() &&
                two_steps3.step_is_exact());

  // The fields the saved ones determine: each generator's next state.
  constexpr void derive() {
    ahead1_ = generator1.step(g1_);
    ahead2_ = generator2.step(g2_);
    ahead3_ = generator3.step(g3_);
  }

  // Saved: the generators and the table; the rest follows from them.
  Integer g1_ = 0, g2_ = 0, g3_ = 0;
  // slot j lives at table_[j - 1]. On a cache line of its own, so that the vector fill's loads of
  // it do not straddle lines, and between the current and the next states, whose stores the
  // compiler would otherwise merge into one the next draw cannot forward from (bench/generators.cpp
  // times the fill and the draw).
  alignas(64) detail::ran1::Table table_{};
  Integer ahead1_ = 0, ahead2_ = 0, ahead3_ = 0;  // generator_k.step(g_k_)
};

/// RAN2's engine: one congruential generator shuffled through 97 slots. The deviate is in [0, 1),
/// one of 714025 values k / 714025, each of which comes about once per 714025 draws: for short
/// streams and coarse values, or to reproduce results made with RAN2.
class Ran2 {
 public:
  using result_type = Real;                   ///< the deviate's type
  static constexpr Integer default_seed = 1;  ///< the seed of Ran2() and seed()
  /// The largest integer a draw makes: 714024.
  static constexpr Integer integer_max = detail::ran2::modulus - 1;

  /// As Ran2(default_seed).
  constexpr Ran2() : Ran2(default_seed) {}
  /// The engine RAN2 would be in a fresh process first called with value.
  constexpr explicit Ran2(Integer value) { seed(value); }

  /// Restarts the engine as if newly constructed from value; any Integer is a seed.
  constexpr void seed(Integer value) {
    // The subtraction wraps for seeds below -2147332758, as 32-bit hardware arithmetic does.
    Integer x = MOD(detail::wrapping::sub(generator.increment, value), generator.modulus);
    for (Integer& slot : table_) slot = x = generator.step(x);
    last_ = congruential_ = generator.step(x);
    derive();
  }
  /// Restarts the engine as if newly constructed from default_seed.
  constexpr void seed() { seed(default_seed); }

  /// One draw as its integer: the table value handed out, 0 .. integer_max; its deviate is that
  /// integer divided by 714025.
  /// \throws SubscriptRange a shuffle index outside the table, which no accepted state causes
  Integer next_integer() {
    const Integer refill = ahead_;
    ahead_ = two_steps.step(congruential_);
    congruential_ = refill;
    return shuffle(refill);
  }

  /// The next deviate, in [0, 1).
  /// \throws SubscriptRange as next_integer()
  Real operator()() { return detail::ran2::deviate(next_integer()); }

  /// One draw with the congruential state held by the caller in state instead of by the engine,
  /// whose own is not read; the shuffle table and the last value are the engine's. state may hold
  /// any non-negative value: from 0 .. integer_max the step is the generator's, and from above it
  /// wraps as 32-bit hardware arithmetic does. state is left in 0 .. integer_max, and the engine's
  /// own congruential state is set to it too, so that the engine's line (<<) is one of its states
  /// and continues as the caller's variable would, left as it is. This is how RAN2 draws.
  /// \throws SubscriptRange as next_integer()
  Integer next_integer(Integer& state) {
    // The caller's variable stays below the modulus unless the caller sets it: the fast step then.
    const Integer refill =
        state < generator.modulus ? generator.step(state) : generator.step_wrapping(state);
    const Integer drawn = shuffle(refill);
    state = congruential_ = refill;
    ahead_ = generator.step(refill);  // and the engine's next refill after it
    return drawn;
  }
  /// The deviate of next_integer(state).
  Real operator()(Integer& state) { return detail::ran2::deviate(next_integer(state)); }

  /// The congruential state: the one a caller that holds it takes over after seeding.
  constexpr Integer congruential() const { return congruential_; }

  /// Fills [first, last), a contiguous range of Real, with the deviates of as many calls of
  /// operator(), leaving the engine where they would, as for_each_integer draws. A range given
  /// backwards is empty.
  template <detail::RealOutput Out>
  void generate(Out first, Out last) {
    for_each_integer(detail::range_size(first, last), StoreDeviates{std::to_address(first)});
  }

  /// Fills [first, last) with the integers of as many calls of next_integer(), leaving the engine
  /// where they would, as for_each_integer draws. A range given backwards is empty.
  void generate_integers(Integer* first, Integer* last) {
    for_each_integer(last > first ? static_cast<std::size_t>(last - first) : 0,
                     StoreIntegers{first});
  }

  /// Calls f(u), in order, with the integers u of the next n calls of next_integer(), leaving the
  /// engine where they would, and returns f, as std::for_each does; f must not throw (it is
  /// declared noexcept) and must not use the engine. From bulk_minimum draws on, faster than those
  /// calls: the draws run on a copy of the table in which each value's slot is a pointer, so that
  /// a draw waits on one plain load, and f's work on each value fills that wait.
  /// \throws SubscriptRange as next_integer()
  template <detail::IntegerSink F>
  F for_each_integer(std::size_t n, F f) {
    if (n < bulk_minimum || !slots_in_table()) {
      for (; n != 0; --n) f(next_integer());
      return f;
    }
    return draw_entries(n, std::move(f));
  }

  /// Below this many draws, for_each_integer, generate and generate_integers draw as
  /// next_integer() does: copying the table there and back costs more than the faster draws save.
  static constexpr std::size_t bulk_minimum = 512;

  /// n draws, one by one, without making their deviates: time linear in n. No shortcut is known:
  /// the slot each draw picks is the value the draw before handed out, so the table after n draws
  /// depends on the whole history in between.
  void discard(unsigned long long n) {
    for (; n != 0; --n) next_integer();
  }

  /// Whether two engines are in the same state: they then hand out the same deviates forever.
  friend bool operator==(const Ran2&, const Ran2&) = default;
  /// Writes the engine's whole state as one line of text (see the file's description).
  friend QORV_API std::ostream& operator<<(std::ostream& out, const Ran2& engine);
  /// Reads a line written by <<; on a line that is not a state, sets failbit and leaves engine as
  /// it was.
  friend QORV_API std::istream& operator>>(std::istream& in, Ran2& engine);

 private:
  friend detail::EngineFields;

  static constexpr const detail::Congruential& generator = detail::ran2::generator;
  // The engine's own sequence runs in two lanes, each two steps at a time: the value after next is
  // formed while the next is used, so a draw waits on half a step.
  static constexpr detail::Congruential two_steps = generator.two_steps();
  static_assert(two_steps.step_is_exact());
  // The bulk draws' lanes (draw_run).
  static constexpr detail::Congruential four_steps = two_steps.two_steps();
  static_assert(four_steps.step_is_exact());

  // A slot number, 0 .. 96, as a type of its own: a store of it cannot alias the engine's other
  // fields, as a store of a character type could, so they may stay in registers across draws.
  enum class Slot : std::uint8_t {};
  static constexpr Slot slot_of(Integer value) { return static_cast<Slot>(generator.slot(value)); }

  // The fields the saved ones determine: the next refill, and the slot each value will pick.
  constexpr void derive() {
    ahead_ = generator.step(congruential_);
    for (std::size_t j = 0; j < table_.size(); ++j) slots_[j] = slot_of(table_[j]);
    next_ = static_cast<std::size_t>(slot_of(last_));
  }

  // Hands out the slot that the last value handed out picks, and fills it with refill. The slot of
  // every value is formed when it is stored, so the next slot is one load away.
  Integer shuffle(Integer refill) {
    const std::size_t j = next_;
    if (j >= table_.size()) [[unlikely]]
      detail::raise_shuffle_index("RAN2");
    const Integer drawn = table_[j];
    next_ = static_cast<std::size_t>(slots_[j]);
    table_[j] = refill;
    slots_[j] = slot_of(refill);
    last_ = drawn;
    return drawn;
  }

  // Whether every slot the engine holds is in the table: always, in a state seeding, drawing or
  // reading a line made. Checked once before drawing in bulk instead of at each draw; a table
  // that fails it is drawn one by one, to raise where next_integer() does.
  bool slots_in_table() const {
    std::uint8_t highest = next_ < table_.size() ? 0 : 0xff;
    for (const Slot slot : slots_) highest = std::max(highest, static_cast<std::uint8_t>(slot));
    return highest < table_.size();
  }

  // The bulk draws run on a copy of the table in entries: entry j, for slot j, points to the entry
  // of the slot its value picks, and entry j + slots holds that value, so that one pointer reaches
  // both: the next entry is a load at the pointer itself, with no index to scale or widen, and its
  // value a load at a fixed displacement. Every refill is below the modulus, where the slot is
  // exact, so that each pointer it stores stays in the table.
  static constexpr auto slots = std::tuple_size_v<detail::ran2::Table>;
  union Entry {
    Entry* next;    // entries 0 .. slots - 1
    Integer value;  // entries slots .. 2 slots - 1
  };
  using Entries = std::array<Entry, 2 * slots>;

  // What generate and generate_integers hand for_each_integer: each value stored, or its deviate.
  struct StoreDeviates {
    Real* out;
    void operator()(Integer u) noexcept { *out++ = detail::ran2::deviate(u); }
  };
  struct StoreIntegers {
    Integer* out;
    void operator()(Integer u) noexcept { *out++ = u; }
  };

  // One bulk draw: hands the value of entry's slot to f, refills the slot with filled, and moves
  // entry on to the slot the value picks.
  template <class F>
  static void draw_entry(Entry*& entry, Entry* entries, Integer filled, Integer& last, F& f) {
    Entry* const taken = entry;
    entry = taken->next;
    last = taken[slots].value;
    taken[slots].value = filled;
    taken->next = &entries[static_cast<std::size_t>(generator.slot(filled))];
    f(last);
  }

  // What the bulk draws carry from one to the next.
  template <class F>
  struct Run {
    Entry* entry;                    // the slot the next draw hands out
    std::array<Integer, 4> refills;  // the next four, in order; out of draw_run, the first only
    Integer congruential, last;      // the refill stored last, the value handed out last
    F f;
  };

  // n draws on entries, in a function of their own, so that the loop has the registers to itself:
  // inlined among its caller's values, the chain of loads was kept in memory. The refills come in
  // four lanes, each four steps at a time: two lanes' chains of multiplications would be as long
  // as the chain of loads.
  template <class F>
  [[gnu::noinline]] static Run<F> draw_run(Run<F> run, Entry* entries, std::size_t n) {
    Entry* entry = run.entry;
    auto [a, b, c, d] = run.refills;
    Integer last = run.last, refill = run.congruential;
    F f = std::move(run.f);
    for (; n >= 4; n -= 4) {
      draw_entry(entry, entries, a, last, f);
      a = four_steps.step(a);
      draw_entry(entry, entries, b, last, f);
      b = four_steps.step(b);
      draw_entry(entry, entries, c, last, f);
      c = four_steps.step(c);
      draw_entry(entry, entries, d, last, f);
      refill = d;
      d = four_steps.step(d);
    }
    // At most three more: the refills are those formed already.
    for (; n != 0; --n) {
      draw_entry(entry, entries, a, last, f);
      refill = a;
      a = b;
      b = c;
      c = d;
    }
    return {entry, {a, b, c, d}, refill, last, std::move(f)};
  }

  // for_each_integer's n draws in bulk: the table copied into entries, drawn, and copied back.
  template <class F>
  F draw_entries(std::size_t n, F f) {
    Entries entries;
    for (std::size_t j = 0; j < slots; ++j)
      entries[j].next = &entries[static_cast<std::size_t>(slots_[j])];
    for (std::size_t j = 0; j < slots; ++j) entries[slots + j].value = table_[j];
    // The engine's next refill and the one its lanes form next; from these, below the modulus,
    // the two after them.
    const Integer second = two_steps.step(congruential_);
    Run<F> run = draw_run(Run<F>{&entries[next_],
                                 {ahead_, second, two_steps.step(ahead_), two_steps.step(second)},
                                 congruential_,
                                 last_,
                                 std::move(f)},
                          entries.data(), n);
    for (std::size_t j = 0; j < slots; ++j) {
      table_[j] = entries[slots + j].value;
      slots_[j] = static_cast<Slot>(entries[j].next - entries.data());
    }
    next_ = static_cast<std::size_t>(run.entry - entries.data());
    last_ = run.last;
    congruential_ = run.congruential;
    ahead_ = run.refills[0];
    return std::move(run.f);
  }

  // Saved: the congruential state, the table and the last value; the rest follows from them. The
  // fields a draw writes are kept apart: compilers merge two adjacent stores into one vector store,
  // from which the next draw's two loads are slow to forward (bench/generators.cpp times the draw).
  Integer congruential_ = 0;     // the refill stored last
  detail::ran2::Table table_{};  // slot j lives at table_[j - 1]; deviates made on the way out
  Integer ahead_ = 0;            // the next refill, generator.step(congruential_)
  std::array<Slot, detail::Congruential::slots> slots_{};  // the slot each table value picks
  std::size_t next_ = 0;  // the slot last_ picks: the next one handed out, 0-based
  Integer last_ = 0;      // the value handed out last
};

/// RAN3's engine: a subtractive generator of 55 integers modulo 10^9, the one to use where
/// statistics matter; its stream runs at least 2^63 - 2^8 draws before it repeats, and discard
/// jumps through it. Seeds s and -s give the same sequence. The deviate can be exactly 1.0, for
/// the integer 999999999 only.
class Ran3 {
 public:
  using result_type = Real;                   ///< the deviate's type
  static constexpr Integer default_seed = 1;  ///< the seed of Ran3() and seed()
  /// The largest integer a draw makes: 999999999.
  static constexpr Integer integer_max = detail::ran3::modulus - 1;

  /// As Ran3(default_seed).
  constexpr Ran3() : Ran3(default_seed) {}
  /// The engine RAN3 would be in a fresh process first called with value.
  /// \throws FixedOverflow value -2147483648
  constexpr explicit Ran3(Integer value) { seed(value); }

  /// Restarts the engine as if newly constructed from value.
  /// \throws FixedOverflow value -2147483648, leaving the engine as it was
  constexpr void seed(Integer value) {
    // The only overflow possible, of the absolute value, comes first: it leaves the engine as it
    // was.
    namespace checked = detail::checked;
    using detail::ran3::modulus, detail::ran3::table_size, detail::ran3::wrap;
    Integer u = MOD(checked::sub(detail::ran3::seed_constant, checked::abs(value)), modulus);
    table_[table_size] = u;
    Integer v = 1;
    for (Integer i = 1; i < table_size; i = checked::add(i, 1)) {
      const auto k =
          static_cast<std::size_t>(MOD(checked::mul(detail::ran3::fill_stride, i), table_size));
      table_[k] = v;
      v = wrap(checked::sub(u, v));
      u = table_[k];
    }
    for (int round = 0; round < detail::ran3::mixing_rounds; ++round) {
      for (Integer i = 1; i <= table_size; i = checked::add(i, 1)) {
        const auto other = static_cast<std::size_t>(
            checked::add(1, MOD(checked::add(i, detail::ran3::lag - 1), table_size)));
        const auto slot = static_cast<std::size_t>(i);
        table_[slot] = wrap(checked::sub(table_[slot], table_[other]));
      }
    }
    a_ = table_size;
  }
  /// Restarts the engine as if newly constructed from default_seed.
  constexpr void seed() { seed(default_seed); }

  /// One draw as its integer u, 0 .. integer_max; its deviate is u / 10^9 rounded to binary32.
  Integer next_integer() {
    // Every value is in range and both slots are in 1 .. 55, so nothing here can overflow: only
    // the seeding needs checked arithmetic.
    a_ = a_ == detail::ran3::table_size ? 1 : a_ + 1;
    const auto slot = static_cast<std::size_t>(a_);
    const Integer u = detail::ran3::wrap(
        table_[slot] - table_[static_cast<std::size_t>(detail::ran3::lagged(a_))]);
    table_[slot] = u;
    return u;
  }

  /// The next deviate, from 0 to 1 inclusive.
  Real operator()() { return detail::ran3::deviate(next_integer()); }

  /// Fills [first, last), a contiguous range of Real, with the deviates of as many calls of
  /// operator(), leaving the engine where they would: from a table boundary on, in whole passes
  /// over the table, vectorised, the table kept in vector registers by the code of the unit
  /// vector_unit() names, if not `none`. A range given backwards is empty.
  template <detail::RealOutput Out>
  void generate(Out first, Out last) {
    fill(std::to_address(first), detail::range_size(first, last));
  }

  /// Fills [first, last) with the integers of as many calls of next_integer(), leaving the engine
  /// where they would: from a table boundary on, in whole passes over the table, which
  /// vectorise. A range given backwards is empty.
  void generate_integers(Integer* first, Integer* last) {
    constexpr auto size = static_cast<std::size_t>(detail::ran3::table_size);
    for (; first < last && a_ != detail::ran3::table_size; ++first) *first = next_integer();
    for (; last - first >= static_cast<std::ptrdiff_t>(size); first += size) {
      pass();
      for (std::size_t i = 0; i < size; ++i) first[i] = table_[i + 1];
    }
    for (; first < last; ++first) *first = next_integer();
  }

  /// Leaves the engine exactly as n draws would, for any n: from detail::ran3::jump_threshold
  /// draws on (tens of thousands) by a jump, which takes at most 64 squarings of a polynomial,
  /// tens of microseconds; below, by single draws up to a table boundary, whole passes, and single
  /// draws again.
  void discard(unsigned long long n) {
    if (n >= detail::ran3::jump_threshold) {
      detail::ran3::jump(table_, a_, n);
      return;
    }
    constexpr auto size = static_cast<unsigned long long>(detail::ran3::table_size);
    for (; n != 0 && a_ != detail::ran3::table_size; --n) next_integer();
    for (; n >= size; n -= size) pass();
    for (; n != 0; --n) next_integer();
  }

  /// Whether two engines are in the same state: they then hand out the same deviates forever.
  friend bool operator==(const Ran3&, const Ran3&) = default;
  /// Writes the engine's whole state as one line of text (see the file's description).
  friend QORV_API std::ostream& operator<<(std::ostream& out, const Ran3& engine);
  /// Reads a line written by <<; on a line that is not a state, sets failbit and leaves engine as
  /// it was.
  friend QORV_API std::istream& operator>>(std::istream& in, Ran3& engine);

 private:
  friend detail::EngineFields;
  friend detail::Ran3Bulk;

  // The next 55 draws from a table boundary (slot 55 drawn last), each slot replaced in turn. The
  // first k = 55 - 31 slots take their differences with slots k + 1 .. 55, not yet replaced; the
  // next k with slots 1 .. k, just replaced; the rest with slots k + 1 .. 31. No value of one of
  // these three runs depends on another of the same run, so each vectorises.
  void pass() {
    using detail::ran3::wrap;
    constexpr std::size_t n = detail::ran3::table_size, k = n - detail::ran3::lag;
    static_assert(2 * k <= n && n - k <= 2 * k);
    for (std::size_t i = 1; i <= k; ++i) table_[i] = wrap(table_[i] - table_[i + n - k]);
    for (std::size_t i = k + 1; i <= 2 * k; ++i) table_[i] = wrap(table_[i] - table_[i - k]);
    for (std::size_t i = 2 * k + 1; i <= n; ++i) table_[i] = wrap(table_[i] - table_[i - k]);
  }

  QORV_API void fill(Real* out, std::size_t n);  // ran3_generate.cpp

  detail::ran3::Table table_{};
  Integer a_ =
      detail::ran3::table_size;  // the slot drawn last: the next draw replaces the one after
};

/// Ran2 or Ran3 as a UniformRandomBitGenerator, for the standard distributions and algorithms.
/// Each call advances the engine by one draw and returns the integer whose deviate the engine would
/// have returned, so integer and real draws may be mixed in one stream. It refers to the engine,
/// which must outlive it. A distribution takes it by reference: make it a named variable.
///
/// \code
/// qorv::Ran3 dealer(-3);
/// std::shuffle(cards.begin(), cards.end(), qorv::IntegerOutput(dealer));
/// \endcode
///
/// \tparam Engine Ran2 or Ran3 (Ran1 has no integer output)
template <class Engine>
requires requires(Engine& engine) {
  { engine.next_integer() } -> std::same_as<Integer>;
}
class IntegerOutput {
 public:
  using result_type = std::uint32_t;  ///< the integers handed out

  /// Hands out engine's integers; engine must outlive it.
  constexpr explicit IntegerOutput(Engine& engine) : engine_(&engine) {}

  /// The least integer handed out: 0.
  static constexpr result_type min() { return 0; }
  /// The largest integer handed out: the engine's integer_max.
  static constexpr result_type max() { return static_cast<result_type>(Engine::integer_max); }
  /// The engine's next_integer().
  result_type operator()() { return static_cast<result_type>(engine_->next_integer()); }

 private:
  Engine* engine_;
};

}  // namespace qorv
