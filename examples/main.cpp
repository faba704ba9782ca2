// Two independent streams, a save and a resume, and a shuffle through the standard library.
#include <qorv/engines.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <sstream>
#include <vector>

int main() {
  qorv::Ran1 first(-1), second(-2);  // independent: drawing from one leaves the other alone
  std::printf("first %.9g, second %.9g\n", first(), second());

  std::stringstream saved;
  saved << first;  // one line of text
  const float next = first();
  qorv::Ran1 resumed;
  saved >> resumed;  // continues exactly where first was saved
  std::printf("after resuming %.9g, as before %.9g\n", resumed(), next);

  std::vector<int> cards(10);
  std::iota(cards.begin(), cards.end(), 1);
  qorv::Ran3 dealer(-3);
  std::shuffle(cards.begin(), cards.end(), qorv::IntegerOutput(dealer));
  std::printf("shuffled:");
  for (const int card : cards) std::printf(" %d", card);
  std::printf("\n");
  return saved && resumed == first ? 0 : 1;
}
