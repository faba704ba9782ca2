"""qorv's generators and moments, bit for bit the C++ library's.

The engines Ran1, Ran2 and Ran3 each own their whole state; the procedures RAN1, RAN2 and RAN3
keep one process-wide state each; fmoment gives the six moments of an array in single precision.
docs/python.md in the source tree is the reference.
"""

from ._qorv import (
    RAN1,
    RAN2,
    RAN3,
    FixedOverflow,
    Moments,
    Ran1,
    Ran2,
    Ran3,
    SubscriptRange,
    __version__,
    fmoment,
    vector_unit,
)

__all__ = [
    "FixedOverflow",
    "Moments",
    "RAN1",
    "RAN2",
    "RAN3",
    "Ran1",
    "Ran2",
    "Ran3",
    "SubscriptRange",
    "fmoment",
    "vector_unit",
]
