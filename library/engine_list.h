// The engines, listed once: qorv's own tests, benchmarks, bindings and state text walk this list
// instead of naming each engine. An engine listed without its EngineTraits fails to compile; one
// left out of the list is caught by the test that compares the list with the C, Fortran and
// Python interfaces' own (tests/engine_lists/). Private to qorv: not installed.
#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include <qorv/engines.h>
#include <qorv/library.h>

namespace qorv {

template <class... Engine>
struct EngineList {
  static constexpr std::size_t size = sizeof...(Engine);
};

using AllEngines = EngineList<Ran1, Ran2, Ran3>;

// What a walk needs of an engine that its class does not say: its name, which is also its state
// line's tag after "qorv::", its procedure, and from how many draws on its discard jumps (0: it
// never does, it draws).
template <class Engine>
struct EngineTraits;

template <>
struct EngineTraits<Ran1> {
  static constexpr std::string_view name = "Ran1";
  static constexpr GeneratorEntry procedure = RAN1;
  static constexpr unsigned long long jump_threshold = detail::ran1::jump_threshold;
};
template <>
struct EngineTraits<Ran2> {
  static constexpr std::string_view name = "Ran2";
  static constexpr GeneratorEntry procedure = RAN2;
  static constexpr unsigned long long jump_threshold = 0;
};
template <>
struct EngineTraits<Ran3> {
  static constexpr std::string_view name = "Ran3";
  static constexpr GeneratorEntry procedure = RAN3;
  static constexpr unsigned long long jump_threshold = detail::ran3::jump_threshold;
};

// The name of Engine's procedure: the engine's in capitals.
template <class Engine>
std::string procedure_name() {
  std::string name(EngineTraits<Engine>::name);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// An engine has integers where it says how large they go.
template <class Engine>
concept GivesIntegers = requires {
  Engine::integer_max;
};
template <class Engine>
struct HasIntegers : std::bool_constant<GivesIntegers<Engine>> {};
template <class Engine>
struct Jumps : std::bool_constant<EngineTraits<Engine>::jump_threshold != 0> {};

namespace engine_list {

template <class... Lists>
struct Join;
template <class... A>
struct Join<EngineList<A...>> {
  using type = EngineList<A...>;
};
template <class... A, class... B, class... Rest>
struct Join<EngineList<A...>, EngineList<B...>, Rest...> : Join<EngineList<A..., B...>, Rest...> {};

template <template <class> class Keep, class List>
struct Filter;
template <template <class> class Keep, class... Engine>
struct Filter<Keep, EngineList<Engine...>>
    : Join<EngineList<>,
           std::conditional_t<Keep<Engine>::value, EngineList<Engine>, EngineList<>>...> {};

template <template <class...> class To, class List>
struct Rebind;
template <template <class...> class To, class... Engine>
struct Rebind<To, EngineList<Engine...>> {
  using type = To<Engine...>;
};

}  // namespace engine_list

// The engines of List that Keep<Engine>::value keeps, in the list's order.
template <template <class> class Keep, class List = AllEngines>
using EnginesWhere = typename engine_list::Filter<Keep, List>::type;

// List's engines as another template's arguments: a tuple of them, a typed suite's types.
template <template <class...> class To, class List = AllEngines>
using EnginesAs = typename engine_list::Rebind<To, List>::type;

// visit.template operator()<Engine>() for each engine of List, in order.
template <class List = AllEngines, class Visit>
constexpr void for_each_engine(Visit&& visit) {
  [&]<class... Engine>(EngineList<Engine...>*) {
    (visit.template operator()<Engine>(), ...);
  }(static_cast<List*>(nullptr));
}

}  // namespace qorv
