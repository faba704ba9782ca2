"""Times the Python module beside numpy's default generator and prints the ratios.

Every case runs its repetitions randomly interleaved with every other's, and the ratios compare
the medians, as bench/compare does for the C++ benchmarks, so that a shared machine's changing
load falls on numerator and denominator alike. Lower is faster; nothing fails on a missed target.
Run by bench/compare through the build tree's qorv-python-bench, which supplies the interpreter
and the module.
"""

import argparse
import concurrent.futures
import os
import platform
import random
import statistics
import sys
import time

import numpy as np

import qorv

MILLION = 10**6
# The parallel fills: 10^8 float32 by as many threads as the CPUs usable, 8 at most.
PARALLEL = 10**8
THREADS = min(8, len(os.sched_getaffinity(0)))
QORV_PARALLEL = f"qorv/Ran3.random/out/workers:{THREADS}/10^8"
NUMPY_PARALLEL = f"numpy/random/float32/out/threads:{THREADS}/10^8"


def numpy_threads_fill(seed, threads, out):
    """numpy's documented multithreaded recipe: a jumped generator per thread, each filling its
    slice of out with out=, on a pool of threads made once. Its values change with threads."""
    generators = [
        np.random.Generator(bit_generator)
        for bit_generator in (np.random.PCG64(seed).jumped(i) for i in range(threads))
    ]
    pool = concurrent.futures.ThreadPoolExecutor(threads)
    step = -(-out.size // threads)
    slices = [out[i * step : (i + 1) * step] for i in range(threads)]

    def fill():
        futures = [
            pool.submit(g.random, dtype=np.float32, out=s) for g, s in zip(generators, slices)
        ]
        concurrent.futures.wait(futures)
        return out

    return fill


def cases():
    """name -> (work, items per call): each work makes its own inputs once, outside the timing."""
    generator = np.random.default_rng(12345)
    engines = {name: getattr(qorv, name)(-12345) for name in ("Ran1", "Ran2", "Ran3")}
    out = {side: np.empty(MILLION, dtype=np.float32) for side in ("qorv", "numpy")}
    data = generator.random(MILLION, dtype=np.float32)

    def numpy_moments(x=data):
        # The same six values from float32 arrays, as numpy users would write them.
        n = x.size
        mean = x.mean()
        d = x - mean
        adev = np.abs(d).mean()
        p = d * d
        var = p.sum() / np.float32(n - 1)
        sdev = np.sqrt(var)
        skew = (p * d).sum() / (np.float32(n) * sdev**3)
        curt = (p * p).sum() / (np.float32(n) * var * var) - np.float32(3)
        return mean, adev, sdev, var, skew, curt

    table = {
        "numpy/random/float32/10^6": (lambda: generator.random(MILLION, dtype=np.float32), MILLION),
        "numpy/random/float32/out/10^6": (
            lambda: generator.random(dtype=np.float32, out=out["numpy"]),
            MILLION,
        ),
        "numpy/random/scalar": (generator.random, 1),
        "numpy/moments/float32/10^6": (numpy_moments, MILLION),
        "qorv/fmoment/10^6": (lambda: qorv.fmoment(data), MILLION),
        "numpy/integers/0-100/10^6": (lambda: generator.integers(0, 100, MILLION), MILLION),
    }
    for name, engine in engines.items():
        table[f"qorv/{name}.random/10^6"] = (lambda e=engine: e.random(MILLION), MILLION)
        table[f"qorv/{name}()"] = (engine, 1)
    for name in ("Ran2", "Ran3"):
        table[f"qorv/{name}.integers/0-100/10^6"] = (
            lambda e=engines[name]: e.integers(0, 100, MILLION),
            MILLION,
        )
    table["qorv/Ran3.random/out/10^6"] = (lambda: engines["Ran3"].random(out=out["qorv"]), MILLION)
    # Written once before any timing, so that neither side pays for its first touch of the pages.
    wide = {side: np.zeros(PARALLEL, dtype=np.float32) for side in ("qorv", "numpy")}
    table[QORV_PARALLEL] = (
        lambda: engines["Ran3"].random(out=wide["qorv"], workers=THREADS),
        PARALLEL,
    )
    table[NUMPY_PARALLEL] = (numpy_threads_fill(12345, THREADS, wide["numpy"]), PARALLEL)
    return table


NUMPY_BULK = "numpy/random/float32/10^6"
NUMPY_SCALAR = "numpy/random/scalar"

# (numerator, denominator, target or None)
RATIOS = [
    ("qorv/Ran3.random/10^6", NUMPY_BULK, 0.5),
    ("qorv/Ran3.random/out/10^6", "numpy/random/float32/out/10^6", 0.5),
    ("qorv/Ran2.random/10^6", NUMPY_BULK, None),
    ("qorv/Ran1.random/10^6", NUMPY_BULK, None),
    ("qorv/Ran3()", NUMPY_SCALAR, 1.0),
    ("qorv/Ran2()", NUMPY_SCALAR, 1.0),
    ("qorv/Ran1()", NUMPY_SCALAR, 1.0),
    ("qorv/fmoment/10^6", "numpy/moments/float32/10^6", None),
    ("qorv/Ran3.integers/0-100/10^6", "numpy/integers/0-100/10^6", 0.5),
    ("qorv/Ran2.integers/0-100/10^6", "numpy/integers/0-100/10^6", 1.0),
    # The same threads, qorv's values the same for every count of them.
    (QORV_PARALLEL, NUMPY_PARALLEL, 1.0),
]


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repetitions", type=int, default=9)
    parser.add_argument(
        "--min-time",
        type=float,
        default=0.2,
        help="seconds each repetition runs at least (default: 0.2)",
    )
    parser.add_argument("--no-verdicts", action="store_true", help="print no targets or verdicts")
    return parser.parse_args()


def calls_for(work, min_time):
    """How many calls make one repetition last min_time, from a first timing."""
    calls = 1
    while True:
        start = time.perf_counter()
        for _ in range(calls):
            work()
        elapsed = time.perf_counter() - start
        if elapsed >= min_time / 10 or calls >= 10**7:
            return max(1, int(calls * min_time / max(elapsed, 1e-9)))
        calls *= 10


def measure(table, repetitions, min_time):
    """name -> the median time per item in nanoseconds."""
    calls = {name: calls_for(work, min_time) for name, (work, _) in table.items()}
    order = [name for name in table for _ in range(repetitions)]
    random.shuffle(order)
    samples = {name: [] for name in table}
    for name in order:
        work, items = table[name]
        n = calls[name]
        start = time.perf_counter()
        for _ in range(n):
            work()
        samples[name].append((time.perf_counter() - start) / (n * items) * 1e9)
    return {name: statistics.median(times) for name, times in samples.items()}


def main():
    args = parse_arguments()
    table = cases()
    times = measure(table, args.repetitions, args.min_time)
    print(
        f"Python {platform.python_version()}, numpy {np.__version__}; {args.repetitions} "
        f"repetitions, randomly interleaved, medians compared"
    )
    print()
    print(f"{'Python benchmark':<38} {'ns per item':>12}")
    for name, ns in times.items():
        print(f"{name:<38} {ns:12.3f}")
    print()
    header = f"{'ratio':<62} {'measured':>8}"
    print(header if args.no_verdicts else header + f" {'target':>8}  result")
    for numerator, denominator, target in RATIOS:
        ratio = times[numerator] / times[denominator]
        line = f"{numerator + ' / ' + denominator:<62} {ratio:8.3f}"
        if not args.no_verdicts and target is not None:
            line += f" {'<= ' + format(target, 'g'):>8}  {'met' if ratio <= target else 'NOT met'}"
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
