# Type stubs for qorv, whose names the extension qorv._qorv defines.
from typing import NamedTuple, Sequence, SupportsIndex, TypeVar, overload

import numpy as np
import numpy.typing as npt

_Size = SupportsIndex | Sequence[SupportsIndex]
_Engine = TypeVar("_Engine", bound="_EngineBase")

class FixedOverflow(OverflowError):
    """Raised when checked 32-bit integer arithmetic leaves the range of a 32-bit integer."""

class SubscriptRange(IndexError):
    """Raised when a shuffle-table index falls outside the table."""

class Moments(NamedTuple):
    """FMOMENT's six results, each a Python float holding the binary32 value exactly."""

    ave: float
    adev: float
    sdev: float
    var: float
    skew: float
    curt: float

class _EngineBase:
    def __init__(self, seed: SupportsIndex = 1) -> None: ...
    def seed(self, seed: SupportsIndex) -> None: ...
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
    def state(self, line: str) -> None: ...
    def __eq__(self, other: object) -> bool: ...

class _IntegerEngine(_EngineBase):
    integer_max: int
    @overload
    def integers(self, size: None = None) -> int: ...
    @overload
    def integers(self, size: _Size) -> npt.NDArray[np.int32]: ...

class Ran1(_EngineBase):
    """Three congruential generators, two joined into one fraction, shuffled through 97 slots."""

class Ran2(_IntegerEngine):
    """One congruential generator shuffled through 97 slots."""

class Ran3(_IntegerEngine):
    """A subtractive generator of 55 integers modulo 10**9."""

def RAN1(seed: SupportsIndex) -> tuple[float, int]: ...
def RAN2(seed: SupportsIndex) -> tuple[float, int]: ...
def RAN3(seed: SupportsIndex) -> tuple[float, int]: ...
def fmoment(
    data: npt.ArrayLike, lower_bound: SupportsIndex = 1, extent: SupportsIndex | None = None
) -> Moments: ...
def vector_unit() -> str: ...
