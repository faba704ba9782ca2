// One stream over the ranks of an MPI job: rank 0 seeds the engine and sends its state, one line
// of text, to all; each rank counts the histogram of its block (reached with a jump), and
// the counts are summed on rank 0, which prints them as threads prints the serial ones.
// Usage: mpirun -np K mpi_histogram [DRAWS [SEED [Ran1|Ran3]]]   (default 10^9 draws of Ran3(-1));
// mpi_histogram --help, mpi_histogram --version. Every rank checks the same arguments; for a bad
// one, rank 0 writes one line on standard error and every rank ends with status 2.
#include <mpi.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "../arguments.h"
#include "../progress/progress.h"
#include "../progress/standard_output.h"
#include "../stream_blocks.h"

namespace {

constexpr const char* about =
    "The histogram of DRAWS deviates of one engine's stream, split into one block per rank of the\n"
    "MPI job, each rank reaching its block by the engine's jump; rank 0 prints the summed counts,\n"
    "the serial ones. Exit status: 0 after a run, 1 when standard output cannot be written, 2 for\n"
    "a bad argument.\n";

template <class Engine>
void split(const examples::Arguments& arguments, int rank, int ranks) {
  std::string line;
  if (rank == 0) {
    std::ostringstream out;
    out << Engine(arguments.seed);
    line = out.str();
  }
  int length = static_cast<int>(line.size());
  MPI_Bcast(&length, 1, MPI_INT, 0, MPI_COMM_WORLD);
  line.resize(static_cast<std::size_t>(length));
  MPI_Bcast(line.data(), length, MPI_CHAR, 0, MPI_COMM_WORLD);
  Engine stream;
  std::istringstream in(line);
  if (!(in >> stream)) MPI_Abort(MPI_COMM_WORLD, 1);

  const auto count = static_cast<unsigned long long>(ranks);
  const auto k = static_cast<unsigned long long>(rank);
  blocks::Histogram mine;
  {
    // Rank 0's own block stands for the job's progress: the ranks run alike.
    std::optional<progress::Progress> progress;
    if (rank == 0) {
      progress.emplace("mpi_histogram",
                       static_cast<double>(blocks::start(arguments.draws, count, 1)));
    }
    mine = blocks::block_histogram(stream, arguments.draws, count, k, [&](unsigned long long n) {
      if (progress) progress->add(n);
    });
  }
  blocks::Histogram total{};
  MPI_Reduce(mine.data(), total.data(), blocks::bins, MPI_UINT64_T, MPI_SUM, 0, MPI_COMM_WORLD);
  if (rank == 0) std::printf("%d ranks: %s\n", ranks, blocks::text(total).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  MPI_Init(&argc, &argv);
  int rank = 0, ranks = 1;
  MPI_Comm_rank(MPI_COMM_WORLD, &rank);
  MPI_Comm_size(MPI_COMM_WORLD, &ranks);
  const auto parsed = examples::parse_arguments("mpi_histogram", about, argc, argv);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    if (rank == 0) std::fprintf(stderr, "%s\n", error->c_str());
    MPI_Finalize();
    return 2;
  }
  std::string_view answer;
  if (const auto* asked = std::get_if<examples::Answer>(&parsed)) {
    if (rank == 0) answer = asked->text;
  } else {
    const auto& arguments = std::get<examples::Arguments>(parsed);
    if (arguments.generator == examples::Generator::ran1) {
      split<qorv::Ran1>(arguments, rank, ranks);
    } else {
      split<qorv::Ran3>(arguments, rank, ranks);
    }
  }
  // Only rank 0 prints; its status is the job's.
  const int status = standard_output::print("mpi_histogram", answer, 0);
  MPI_Finalize();
  return status;
}
