// One Ran3 stream over the ranks of an MPI job: rank 0 seeds the engine and sends its state, one
// line of text, to all; each rank counts the histogram of its block, reached with a jump, and the
// counts are summed on rank 0, which prints them as threads prints the serial ones.
// Usage: mpirun -np K histogram [DRAWS [SEED]]   (default 10^9 draws of Ran3(-1))
#include <mpi.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "../stream_blocks.h"

int main(int argc, char** argv) {
  MPI_Init(&argc, &argv);
  int rank = 0, ranks = 1;
  MPI_Comm_rank(MPI_COMM_WORLD, &rank);
  MPI_Comm_size(MPI_COMM_WORLD, &ranks);
  const unsigned long long draws = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000000;
  const int seed = argc > 2 ? std::atoi(argv[2]) : -1;

  std::string line;
  if (rank == 0) {
    std::ostringstream out;
    out << qorv::Ran3(seed);
    line = out.str();
  }
  int length = static_cast<int>(line.size());
  MPI_Bcast(&length, 1, MPI_INT, 0, MPI_COMM_WORLD);
  line.resize(static_cast<std::size_t>(length));
  MPI_Bcast(line.data(), length, MPI_CHAR, 0, MPI_COMM_WORLD);
  qorv::Ran3 stream;
  std::istringstream in(line);
  if (!(in >> stream)) MPI_Abort(MPI_COMM_WORLD, 1);

  const auto mine = blocks::block_histogram(stream, draws, static_cast<unsigned long long>(ranks),
                                            static_cast<unsigned long long>(rank));
  blocks::Histogram total{};
  MPI_Reduce(mine.data(), total.data(), blocks::bins, MPI_UINT64_T, MPI_SUM, 0, MPI_COMM_WORLD);
  if (rank == 0) std::printf("%d ranks: %s\n", ranks, blocks::text(total).c_str());
  MPI_Finalize();
  return 0;
}
