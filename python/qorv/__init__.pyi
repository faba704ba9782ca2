# Types only: each name's documentation is its docstring in the module.
from typing import Any, NamedTuple, Sequence, SupportsIndex, TypeVar, overload

import numpy as np
import numpy.typing as npt

__version__: str

_Size = SupportsIndex | Sequence[SupportsIndex] | npt.NDArray[np.integer[Any]]
_Engine = TypeVar("_Engine", bound="_EngineBase")
_Attributes = dict[str, Any] | tuple[dict[str, Any] | None, dict[str, Any]]
_State = tuple[str, int | None, int] | tuple[str, int | None, int, _Attributes]

class FixedOverflow(OverflowError): ...
class SubscriptRange(IndexError): ...

class Moments(NamedTuple):
    ave: float
    adev: float
    sdev: float
    var: float
    skew: float
    curt: float

class _EngineBase:
    def __init__(self, seed: SupportsIndex = 1) -> None: ...
    def seed(self, seed: SupportsIndex = 1) -> None: ...
    def __call__(self) -> float: ...
    @overload
    def random(self, size: None = None, out: None = None) -> float: ...
    @overload
    def random(self, size: _Size, out: None = None) -> npt.NDArray[np.float32]: ...
    @overload
    def random(
        self, size: _Size | None = None, *, out: npt.NDArray[np.float32]
    ) -> npt.NDArray[np.float32]: ...
    def discard(self, n: SupportsIndex) -> None: ...
    def split(self: _Engine, k: SupportsIndex, block: SupportsIndex) -> list[_Engine]: ...
    @property
    def state(self) -> str: ...
    @state.setter
    def state(self, line: str | bytes) -> None: ...
    def __eq__(self, other: object) -> bool: ...
    def __getstate__(self) -> _State: ...
    def __setstate__(self, state: _State, /) -> None: ...
    def __reduce__(self) -> tuple[Any, ...]: ...

class _RawEngine(_EngineBase):
    integer_max: int
    @overload
    def random_raw(self, size: None = None) -> int: ...
    @overload
    def random_raw(self, size: _Size) -> npt.NDArray[np.int32]: ...
    @overload
    def integers(
        self,
        low: SupportsIndex,
        high: SupportsIndex | None = None,
        size: None = None,
        dtype: npt.DTypeLike = "int64",
        endpoint: bool = False,
    ) -> Any: ...
    @overload
    def integers(
        self,
        low: SupportsIndex,
        high: SupportsIndex | None = None,
        *,
        size: _Size,
        dtype: npt.DTypeLike = "int64",
        endpoint: bool = False,
    ) -> npt.NDArray[Any]: ...
    @overload
    def integers(
        self,
        low: SupportsIndex,
        high: SupportsIndex | None,
        size: _Size,
        dtype: npt.DTypeLike = "int64",
        endpoint: bool = False,
    ) -> npt.NDArray[Any]: ...
    @overload
    def integers(
        self,
        low: npt.ArrayLike,
        high: npt.ArrayLike | None = None,
        size: _Size | None = None,
        dtype: npt.DTypeLike = "int64",
        endpoint: bool = False,
    ) -> npt.NDArray[Any]: ...

class _ParallelFill:
    # The engines that jump fill over workers threads too.
    @overload
    def random(self, size: None = None, out: None = None, workers: SupportsIndex = 1) -> float: ...
    @overload
    def random(
        self, size: _Size, out: None = None, workers: SupportsIndex = 1
    ) -> npt.NDArray[np.float32]: ...
    @overload
    def random(
        self,
        size: _Size | None = None,
        *,
        out: npt.NDArray[np.float32],
        workers: SupportsIndex = 1,
    ) -> npt.NDArray[np.float32]: ...

class Ran1(_ParallelFill, _EngineBase):
    jump_threshold: int

class Ran2(_RawEngine): ...

class Ran3(_ParallelFill, _RawEngine):
    jump_threshold: int
    @overload
    def random_raw(self, size: None = None, workers: SupportsIndex = 1) -> int: ...
    @overload
    def random_raw(self, size: _Size, workers: SupportsIndex = 1) -> npt.NDArray[np.int32]: ...

def RAN1(seed: SupportsIndex) -> tuple[float, int]: ...
def RAN2(seed: SupportsIndex) -> tuple[float, int]: ...
def RAN3(seed: SupportsIndex) -> tuple[float, int]: ...
def fmoment(
    data: npt.ArrayLike, lower_bound: SupportsIndex = 1, extent: SupportsIndex | None = None
) -> Moments: ...
def vector_unit() -> str: ...
