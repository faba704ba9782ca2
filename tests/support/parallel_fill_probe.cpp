// One parallel fill over 4 threads, for the runs under the failing allocator: prints "filled" when
// it gave the serial values and final state, "refused" when it threw with the engine as it was,
// "no memory" when the buffers could not be had; status 1 for anything else.
#include <unistd.h>

#include <cstring>
#include <exception>
#include <new>
#include <vector>

#include <qorv/engines.h>
#include <qorv/parallel.h>

namespace {

int say(const char* line) {
  // write, not stdio: printing must not allocate where nothing may.
  return ::write(STDOUT_FILENO, line, std::strlen(line)) < 0 ? 1 : 0;
}

}  // namespace

int main() {
  constexpr std::size_t n = 4 * qorv::parallel_minimum + 7;
  qorv::Ran3 start(-7);
  start();
  std::vector<float> expected, got;
  try {
    expected.resize(n);
    got.resize(n);
  } catch (const std::bad_alloc&) {
    return say("no memory\n");
  }
  qorv::Ran3 serial = start, parallel = start;
  serial.generate(expected.begin(), expected.end());
  try {
    qorv::generate_parallel(parallel, got.begin(), got.end(), 4);
  } catch (const std::exception&) {
    return parallel == start ? say("refused\n") : 1;
  }
  return got == expected && parallel == serial ? say("filled\n") : 1;
}
