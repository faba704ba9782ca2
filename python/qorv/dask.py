"""One engine's stream as a dask array, the same bit for bit whatever the chunking and wherever
the chunks are computed.

Each chunk is filled by a copy of the engine jumped to the chunk's first value in C order, so that
``qorv.dask.random(qorv.Ran3(-7), shape, chunks).compute()`` equals ``qorv.Ran3(-7).random(shape)``
on the threaded scheduler and on a cluster of processes alike. Only the engines that jump, Ran1
and Ran3, split so. This module imports dask; ``import qorv`` alone does not.
"""

from __future__ import annotations

import copy
import math
from typing import Any, Sequence, SupportsIndex

import dask.array as da
import numpy as np

from . import Ran1 as _Ran1
from . import Ran3 as _Ran3

__all__ = ["random"]


def random(
    engine: _Ran1 | _Ran3, shape: SupportsIndex | Sequence[SupportsIndex], chunks: Any = "auto"
) -> da.Array:
    """A dask array of float32 of the given shape holding the engine's next draws in C order, as
    engine.random(shape) would give them, cut into chunks as dask.array takes them ("auto", a
    size, or a size per axis). The engine is left where engine.random(shape) leaves it, at once;
    the array's chunks start from a copy of the engine as it stood before. Each chunk is a run of
    the stream, or for a chunk narrower than the trailing axes, one run per row of it, each
    reached by a jump. Ran2, which has no jump, is a TypeError."""
    if not isinstance(engine, (_Ran1, _Ran3)):
        raise TypeError(
            "qorv.dask.random splits one stream by jumping to each chunk: it takes "
            f"Ran1 or Ran3, and {type(engine).__name__} has no jump"
        )
    extents = (shape,) if isinstance(shape, SupportsIndex) else tuple(shape)
    extents = tuple(_extent(n) for n in extents)
    blocks = da.core.normalize_chunks(chunks, extents, dtype=np.float32)
    start = copy.copy(engine)
    engine.discard(math.prod(extents))
    return da.map_blocks(
        _fill_chunk,
        dtype=np.float32,
        chunks=blocks,
        meta=np.empty((0,) * len(extents), np.float32),
        start=start,
        shape=extents,
    )


def _extent(n: SupportsIndex) -> int:
    extent = n.__index__()
    if extent < 0:
        raise ValueError(f"negative extent {extent} in shape")
    return extent


def _fill_chunk(start: _Ran1 | _Ran3, shape: tuple[int, ...], block_info: Any = None) -> np.ndarray:
    """The chunk at block_info's location, as runs of the stream: from the last axis the chunk
    does not span whole on, its values are contiguous in C order, one run for each index of the
    axes before it."""
    location = block_info[None]["array-location"]
    lows = [low for low, _ in location]
    extents = [high - low for low, high in location]
    out = np.empty(extents, dtype=np.float32)
    if out.size == 0:
        return out
    last = len(shape) - 1
    while last > 0 and extents[last] == shape[last]:
        last -= 1
    runs = out.reshape(math.prod(extents[:last]), -1)
    strides = [math.prod(shape[k + 1 :]) for k in range(len(shape))]
    engine = copy.copy(start)
    at = 0
    for row, index in enumerate(np.ndindex(*extents[:last])):
        first = sum((low + i) * stride for low, i, stride in zip(lows, index, strides))
        if shape:
            first += lows[last] * strides[last]
        engine.discard(first - at)
        engine.random(out=runs[row])
        at = first + runs.shape[1]
    return out
