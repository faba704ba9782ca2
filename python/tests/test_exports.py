"""The extension exports its init function alone: the library compiled into it stays its own, even
beside a shared libqorv that the process loaded first."""

import os
import shutil
import subprocess
import sys

import pytest

import qorv
from qorv import _qorv


@pytest.mark.skipif(shutil.which("nm") is None, reason="nm (binutils) lists the exported symbols")
def test_the_module_exports_its_init_function_alone():
    run = subprocess.run(
        ["nm", "-D", "--defined-only", _qorv.__file__], check=True, capture_output=True, text=True
    )
    exported = [line.split()[-1] for line in run.stdout.splitlines() if line.strip()]
    assert exported == ["PyInit__qorv"]


# With a shared libqorv loaded globally first, RAN1 of seed -5 is drawn in the C library, then
# RAN1 of seed -7 in the module, then one more from each: each continues its own sequence.
BESIDE_SHARED_LIBRARY = """
import ctypes, sys
library = ctypes.CDLL(sys.argv[1], mode=ctypes.RTLD_GLOBAL)
library.qorv_ran1.restype = ctypes.c_float
library.qorv_ran1.argtypes = [ctypes.POINTER(ctypes.c_int32)]
import qorv
seed = ctypes.c_int32(-5)
library.qorv_ran1(ctypes.byref(seed))
_, own = qorv.RAN1(-7)
print(repr(library.qorv_ran1(ctypes.byref(seed))), repr(qorv.RAN1(own)[0]))
"""


def test_the_module_keeps_its_own_procedure_state_beside_a_shared_libqorv():
    shared = os.environ.get("QORV_SHARED_LIBRARY")
    if not shared:
        pytest.skip(
            "no shared libqorv at hand (the build tree's tests name one in " "QORV_SHARED_LIBRARY)"
        )
    run = subprocess.run(
        [sys.executable, "-c", BESIDE_SHARED_LIBRARY, shared],
        check=True,
        capture_output=True,
        text=True,
    )
    c_second, module_second = (float(word) for word in run.stdout.split())
    library_engine, module_engine = qorv.Ran1(-5), qorv.Ran1(-7)
    library_engine()
    module_engine()
    assert (c_second, module_second) == (library_engine(), module_engine())
