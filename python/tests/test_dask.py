"""qorv.dask.random: one engine's stream as a dask array, equal bit for bit to engine.random for
any chunking, on the threaded scheduler and on a cluster of worker processes, the engine left
where the serial fill leaves it."""

import subprocess
import sys

import numpy as np
import pytest

import qorv

da = pytest.importorskip("dask.array")
import qorv.dask  # noqa: E402  (after the skip: it imports dask)

JUMPING = [qorv.Ran1, qorv.Ran3]
# Chunks that are runs of the stream, chunks narrower than the trailing axes (a run per row), a
# ragged last chunk, empty and 0-d arrays, and dask's own choice.
CASES = [
    (1000, 300),
    ((7, 11, 13), (3, 4, 5)),
    ((7, 11, 13), (2, 11, 13)),
    ((5, 6), (5, 4)),
    ((0, 5), 2),
    ((), ()),
    ((400, 500), "auto"),
    (100_000, 99_999),
]


def started(engine_type):
    engine = engine_type(-7)
    engine.random(3)  # off Ran3's table boundary
    return engine


def assert_the_serial_fill(engine_type, shape, chunks, compute):
    engine = started(engine_type)
    array = qorv.dask.random(engine, shape, chunks)
    serial = started(engine_type)
    expected = np.asarray(serial.random(shape))
    assert engine == serial, "the engine stands where the serial fill leaves it"
    got = np.asarray(compute(array))
    assert got.dtype == np.float32 and got.shape == expected.shape
    assert np.array_equal(got.view(np.uint32), expected.view(np.uint32))


@pytest.mark.parametrize("engine_type", JUMPING, ids=lambda t: t.__name__)
@pytest.mark.parametrize("shape,chunks", CASES, ids=str)
def test_threaded_scheduler_gives_the_serial_fill(engine_type, shape, chunks):
    assert_the_serial_fill(
        engine_type, shape, chunks, lambda array: array.compute(scheduler="threads")
    )


def test_a_cluster_of_processes_gives_the_serial_fill():
    distributed = pytest.importorskip("distributed")
    with distributed.LocalCluster(
        n_workers=3, threads_per_worker=1, processes=True, dashboard_address=None
    ) as cluster, distributed.Client(cluster) as client:
        assert len(client.scheduler_info()["workers"]) == 3
        for engine_type in JUMPING:
            for shape, chunks in [((60, 1000), (7, 300)), (10**6, 10**5)]:
                assert_the_serial_fill(
                    engine_type, shape, chunks, lambda array: client.compute(array).result()
                )


def test_the_chunks_are_independent_of_the_engine_afterwards():
    engine = started(qorv.Ran3)
    array = qorv.dask.random(engine, 1000, 100)
    engine.random(10**4)  # the graph holds its own copy
    expected = started(qorv.Ran3).random(1000)
    assert np.array_equal(array.compute(scheduler="threads"), expected)


def test_ran2_and_a_bad_shape_are_refused_before_any_draw():
    engine = qorv.Ran2(-7)
    with pytest.raises(TypeError, match="Ran2 has no jump"):
        qorv.dask.random(engine, 10, 5)
    assert engine == qorv.Ran2(-7)
    engine = started(qorv.Ran3)
    with pytest.raises(ValueError):
        qorv.dask.random(engine, (3, -1), 2)
    assert engine == started(qorv.Ran3)


def test_import_qorv_alone_does_not_import_dask():
    run = subprocess.run(
        [sys.executable, "-c", "import sys, qorv; sys.exit('dask' in sys.modules)"], check=False
    )
    assert run.returncode == 0
