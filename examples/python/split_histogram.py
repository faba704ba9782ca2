"""One Ran3 stream split over multiprocessing workers with split: the workers' histograms add up
to the histogram of the same draws made serially, bit for bit.

Each worker gets an engine of its own, the stream advanced to the start of its block, and returns
the ten-bin histogram of its block. Exits with status 1 if the counts differ.
Usage: python3 split_histogram.py [WORKERS [BLOCK]]
"""

import multiprocessing
import sys

import numpy as np

import qorv

SEED = -2026


def histogram(engine, draws):
    """Counts of the draws' first decimal digit; a deviate of exactly 1.0 counts as 9."""
    digits = np.minimum((engine.random(draws) * np.float32(10)).astype(np.int64), 9)
    return np.bincount(digits, minlength=10)


def block_histogram(task):
    engine, draws = task
    return histogram(engine, draws)


def main():
    workers = int(sys.argv[1]) if len(sys.argv) > 1 else 4
    block = int(sys.argv[2]) if len(sys.argv) > 2 else 250000
    engines = qorv.Ran3(SEED).split(workers, block)
    # The engines travel to the workers pickled, through their saved state.
    with multiprocessing.Pool(workers) as pool:
        split = sum(pool.map(block_histogram, [(engine, block) for engine in engines]))
    serial = histogram(qorv.Ran3(SEED), workers * block)
    for digit in range(10):
        print(f"{digit}: {split[digit]:8d} {serial[digit]:8d}")
    if not np.array_equal(split, serial):
        print("the split stream's counts differ from the serial ones", file=sys.stderr)
        return 1
    print(f"{workers} workers of {block} draws each: the serial counts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
