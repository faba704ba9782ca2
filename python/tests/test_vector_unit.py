"""qorv.vector_unit() names the unit the bulk draws run: the one QORV_VECTOR_UNIT names if this
processor runs it, else the one the library prefers; never one it cannot run."""

import os
import subprocess
import sys

import qorv


def running_with(setting):
    environment = dict(os.environ)
    environment.pop("QORV_VECTOR_UNIT", None)
    if setting is not None:
        environment["QORV_VECTOR_UNIT"] = setting
    run = subprocess.run([sys.executable, "-c", "import qorv; print(qorv.vector_unit())"],
                         env=environment, check=True, capture_output=True, text=True)
    return run.stdout.strip()


def test_the_variable_chooses_a_unit_the_processor_runs():
    preferred = running_with(None)
    assert preferred
    assert running_with(preferred) == preferred
    assert running_with("none") == "none"
    for ignored in ("", "no-such-unit", "NONE", preferred + " "):
        assert running_with(ignored) == preferred, ignored
    assert qorv.vector_unit() == running_with(os.environ.get("QORV_VECTOR_UNIT"))
