"""One Ran3 stream as a dask array computed on a local cluster of worker processes: the chunks,
each filled by a copy of the engine jumped to its first value, give the serial draws bit for bit,
and the engine stands where the serial fill leaves it.

Usage: dask_random.py [--workers N] [--size N] [--chunk N]. Exits with status 1 if the values or
the engine differ from the serial fill's, 2 for a bad argument.
"""

import argparse
import sys

import numpy as np
from distributed import Client, LocalCluster

import qorv
import qorv.dask

SEED = -7


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--workers", type=int, default=2, help="worker processes (default 2)")
    parser.add_argument("--size", type=int, default=10**7, help="deviates (default 10**7)")
    parser.add_argument("--chunk", type=int, default=10**6, help="chunk length (default 10**6)")
    arguments = parser.parse_args()
    if arguments.workers < 1 or arguments.size < 0 or arguments.chunk < 1:
        parser.error("--workers and --chunk must be at least 1, --size at least 0")

    engine = qorv.Ran3(SEED)
    array = qorv.dask.random(engine, arguments.size, arguments.chunk)
    with LocalCluster(
        n_workers=arguments.workers, threads_per_worker=1, processes=True, dashboard_address=None
    ) as cluster, Client(cluster) as client:
        values = client.compute(array).result()

    serial = qorv.Ran3(SEED)
    expected = serial.random(arguments.size)
    same = np.array_equal(values.view(np.uint32), expected.view(np.uint32)) and engine == serial
    print(
        f"{arguments.size} deviates in {array.numblocks[0]} chunks on {arguments.workers} "
        f"worker processes: mean {values.mean(dtype=np.float64):.6f}, "
        f"{'the serial values' if same else 'DIFFERENT from the serial values'}"
    )
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main())
