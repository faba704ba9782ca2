"""One Ran3 stream split over multiprocessing workers with split: the workers' histograms add up
to the histogram of the same draws made serially, bit for bit.

Each worker gets an engine of its own, the stream advanced to the start of its block, and returns
the ten-bin histogram of its block. Exits with status 1 if the counts differ, 2 for a bad argument.
"""

import argparse
import multiprocessing
import sys

import numpy as np

import qorv
from progress import Progress

SEED = -2026


def histogram(engine, draws):
    """Counts of the draws' first decimal digit; a deviate of exactly 1.0 counts as 9."""
    digits = np.minimum((engine.random(draws) * np.float32(10)).astype(np.int64), 9)
    return np.bincount(digits, minlength=10)


def block_histogram(task):
    engine, draws = task
    return histogram(engine, draws)


def at_least(low):
    """An argparse type: a whole number of at least low."""

    def whole(text):
        if not text.isdigit() or not text.isascii() or int(text) < low:
            raise argparse.ArgumentTypeError(
                f"must be a whole number of at least {low}, not {text!r}"
            )
        return int(text)

    return whole


def arguments():
    parser = argparse.ArgumentParser(
        prog="split_histogram.py", description=__doc__.split("\n\n")[0].replace("\n", " ")
    )
    parser.add_argument(
        "workers",
        nargs="?",
        type=at_least(1),
        default=4,
        help="how many workers, each with its block (default 4)",
    )
    parser.add_argument(
        "block",
        nargs="?",
        type=at_least(0),
        default=250000,
        help="the draws of each block (default 250000)",
    )
    return parser.parse_args()


def main():
    options = arguments()
    workers, block = options.workers, options.block
    engines = qorv.Ran3(SEED).split(workers, block)
    # The engines travel to the workers pickled, through their saved state.
    with Progress("split_histogram.py", 2 * workers * block) as progress:
        with multiprocessing.Pool(workers) as pool:
            split = np.zeros(10, dtype=np.int64)
            for part in pool.imap_unordered(
                block_histogram, [(engine, block) for engine in engines]
            ):
                split += part
                progress.add(block)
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
