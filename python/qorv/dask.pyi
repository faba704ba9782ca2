# Types only: the documentation is the docstrings in dask.py.
from typing import Any, Sequence, SupportsIndex

from . import Ran1, Ran3

def random(
    engine: Ran1 | Ran3, shape: SupportsIndex | Sequence[SupportsIndex], chunks: Any = "auto"
) -> Any: ...
