"""One stream over the ranks of an MPI job, with mpi4py: rank 0 seeds the engine and sends its
state, one line of text, to all; each rank counts the ten-bin histogram of its block of the stream,
reached with discard (a jump for Ran1 and Ran3), and the counts are summed on rank 0, which prints
them as the C++ examples print theirs: the serial histogram of the same draws, bit for bit.

Usage: mpirun -np K python3 mpi_histogram.py [DRAWS [SEED [Ran1|Ran3]]]
(default 10^7 draws of Ran3(-1)); mpi_histogram.py --help prints this. Every rank checks the same
arguments; for a bad one, rank 0 writes one line on standard error and every rank ends with
status 2. While rank 0's standard error is a terminal, its block's progress shows there.
"""

import sys

import numpy as np
from mpi4py import MPI

import qorv
from progress import Progress

PROGRAM = "mpi_histogram.py"
USAGE = f"usage: {PROGRAM} [DRAWS [SEED [Ran1|Ran3]]]"
BINS = 10
CHUNK = 1 << 20  # draws counted at a time, so that memory stays small however long the block


def whole_number(text, low, high):
    """text as an int from low to high, digits only with an optional minus sign, or None."""
    digits = text[1:] if text.startswith("-") else text
    if not digits.isdigit() or not digits.isascii():
        return None
    value = int(text)
    return value if low <= value <= high else None


def parse_arguments(argv):
    """(draws, seed, engine type), or the one line that says what is wrong with the arguments."""

    def wrong(what):
        return f"{PROGRAM}: {what} ({USAGE})"

    if len(argv) > 3:
        return wrong("too many arguments")
    draws = whole_number(argv[0], 0, 2**64 - 1) if argv else 10**7
    if draws is None:
        return wrong(f'DRAWS must be a whole number from 0 to {2**64 - 1}, not "{argv[0]}"')
    seed = whole_number(argv[1], -(2**31), 2**31 - 1) if len(argv) > 1 else -1
    if seed is None:
        return wrong(f'SEED must be a whole number from {-2**31} to {2**31 - 1}, not "{argv[1]}"')
    engines = {"Ran1": qorv.Ran1, "Ran3": qorv.Ran3}
    name = argv[2] if len(argv) > 2 else "Ran3"
    if name not in engines:
        return wrong(f'the generator is Ran1 or Ran3, not "{name}"')
    try:  # Ran3's seed -2147483648, whose absolute value overflows
        engines[name](seed)
    except qorv.FixedOverflow as condition:
        return wrong(f"SEED {seed}: {condition}")
    return draws, seed, engines[name]


def start(draws, count, k):
    """The first draw of block k of count blocks; k = count gives the end."""
    return draws * k // count


def histogram(engine, length, progress):
    """Counts of the first decimal digit of engine's next length deviates; 1.0 counts as 9."""
    counts = np.zeros(BINS, dtype=np.uint64)
    while length > 0:
        n = min(length, CHUNK)
        digits = np.minimum((engine.random(n) * np.float32(BINS)).astype(np.int64), BINS - 1)
        counts += np.bincount(digits, minlength=BINS).astype(np.uint64)
        length -= n
        progress.add(n)
    return counts


def main():
    comm = MPI.COMM_WORLD
    rank, ranks = comm.Get_rank(), comm.Get_size()
    if sys.argv[1:2] == ["--help"]:
        if rank == 0:
            print(__doc__.strip())
        return 0
    parsed = parse_arguments(sys.argv[1:])
    if isinstance(parsed, str):
        if rank == 0:
            print(parsed, file=sys.stderr)
        return 2
    draws, seed, engine_type = parsed

    line = comm.bcast(engine_type(seed).state if rank == 0 else None, root=0)
    mine = engine_type()
    mine.state = line
    first = start(draws, ranks, rank)
    mine.discard(first)
    length = start(draws, ranks, rank + 1) - first
    # Rank 0's block stands for the job's progress: the ranks run alike.
    with Progress(PROGRAM, length, quiet=rank != 0) as progress:
        counts = histogram(mine, length, progress)
    total = np.zeros(BINS, dtype=np.uint64) if rank == 0 else None
    comm.Reduce(counts, total, op=MPI.SUM, root=0)
    if rank == 0:
        print(f"{ranks} ranks: " + " ".join(str(int(count)) for count in total))
    return 0


if __name__ == "__main__":
    sys.exit(main())
