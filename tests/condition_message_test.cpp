// The conditions' messages, formatted and held in place without allocating.
#include <gtest/gtest.h>

#include <string>

#include <qorv/detail/checked.h>
#include <qorv/detail/raise.h>
#include <qorv/library.h>

namespace qorv {
namespace {

namespace checked = detail::checked;

template <class Operation>
std::string overflow_message(Operation operation) {
  try {
    operation();
  } catch (const FixedOverflow& condition) {
    return condition.what();
  }
  return "no condition";
}

TEST(ConditionMessage, NamesTheOperandsAndTheOperation) {
  struct Case {
    Integer (*operation)();
    const char* message;
  };
  const Case cases[] = {
      {[] { return checked::add(2147483647, 1); },
       "fixed overflow: 2147483647 + 1 leaves the 32-bit range"},
      {[] { return checked::sub(-2147483647 - 1, 2147483647); },
       "fixed overflow: -2147483648 - 2147483647 leaves the 32-bit range"},
      {[] { return checked::mul(-2147483647 - 1, -2147483647 - 1); },
       "fixed overflow: -2147483648 * -2147483648 leaves the 32-bit range"},
      {[] { return checked::abs(-2147483647 - 1); },
       "fixed overflow: abs(-2147483648) leaves the 32-bit range"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(overflow_message(c.operation), c.message);
    // Once the exception exists, no condition is left half raised.
    EXPECT_EQ(condition_being_raised(), nullptr);
  }
}

std::string shuffle_index_message(const std::string& generator) {
  try {
    detail::raise_shuffle_index(generator);
  } catch (const SubscriptRange& condition) {
    return condition.what();
  }
  return "no condition";
}

// The message is composed in a buffer of the condition's size: a name too long for it is cut, not
// written past its end.
TEST(ConditionMessage, NamesTheGeneratorAndItsTableOfAShuffleIndex) {
  EXPECT_EQ(shuffle_index_message("RAN1"), "subscript range: RAN1 shuffle index outside 1..97");
  EXPECT_EQ(shuffle_index_message("RAN2"), "subscript range: RAN2 shuffle index outside 1..97");
  EXPECT_EQ(condition_being_raised(), nullptr);
  const std::string long_name(300, 'x');
  EXPECT_EQ(shuffle_index_message(long_name), ("subscript range: " + long_name).substr(0, 127));
}

TEST(ConditionMessage, IsCutToWhatItHoldsAndCopiedWithTheCondition) {
  const std::string long_text(300, 'x');
  const SubscriptRange condition(long_text);
  EXPECT_EQ(std::string(condition.what()), long_text.substr(0, 127));
  const SubscriptRange copy = condition;
  EXPECT_STREQ(copy.what(), condition.what());
  const std::out_of_range& as_standard = copy;
  EXPECT_STREQ(as_standard.what(), condition.what());
}

}  // namespace
}  // namespace qorv
