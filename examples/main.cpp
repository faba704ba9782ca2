// One stream split into blocks for two workers, a save and a resume, and a shuffle through the
// standard library.
#include <qorv/engines.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <sstream>
#include <vector>

int main() {
  // Engines seeded differently are not independent streams: their values are related for all three
  // generators (docs/streams.md). Work is split by blocks of one stream: copies of one engine, each
  // jumped to the start of its block, here two blocks of 10^6 draws.
  constexpr unsigned long long block = 1000000;
  const qorv::Ran3 stream(-1);
  qorv::Ran3 first = stream, second = stream;  // draws 0 .. block - 1, and block .. 2 block - 1
  second.discard(block);                       // a jump, however far
  qorv::Ran3 serial = stream;                  // the same stream drawn to the second block's start
  for (unsigned long long i = 0; i < block; ++i) serial();
  const float second_starts = second();
  std::printf("first block from %.9g, second from %.9g, as the serial stream %.9g\n", first(),
              second_starts, serial());

  qorv::Ran1 engine(-1);
  std::stringstream saved;
  saved << engine;  // one line of text
  const float next = engine();
  qorv::Ran1 resumed;
  saved >> resumed;  // continues exactly where engine was saved
  std::printf("after resuming %.9g, as before %.9g\n", resumed(), next);

  std::vector<int> cards(10);
  std::iota(cards.begin(), cards.end(), 1);
  qorv::Ran3 dealer(-3);
  std::shuffle(cards.begin(), cards.end(), qorv::IntegerOutput(dealer));
  std::printf("shuffled:");
  for (const int card : cards) std::printf(" %d", card);
  std::printf("\n");
  return saved && resumed == engine && serial == second ? 0 : 1;
}
