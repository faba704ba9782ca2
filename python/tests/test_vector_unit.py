"""qorv.vector_unit() names the unit the bulk draws run: the one QORV_VECTOR_UNIT names if this
processor runs it and QORV_VECTOR_UNIT_MAX allows it, else the one the library prefers; never one it
cannot run, and a request not followed is said once on standard error."""

import os
import subprocess
import sys

import qorv


def running_with(setting, ceiling=None, followed=True):
    environment = dict(os.environ)
    environment.pop("QORV_VECTOR_UNIT", None)
    if setting is not None:
        environment["QORV_VECTOR_UNIT"] = setting
    if ceiling is not None:
        environment["QORV_VECTOR_UNIT_MAX"] = ceiling
    program = "import qorv; print(qorv.vector_unit()); qorv.Ran1().random(1000)"
    run = subprocess.run(
        [sys.executable, "-c", program], env=environment, check=True, capture_output=True, text=True
    )
    chosen = run.stdout.strip()
    if followed:
        assert run.stderr == "", (setting, ceiling)
    else:
        lines = run.stderr.splitlines()
        assert len(lines) == 1 and lines[0].endswith("; running " + chosen), run.stderr
        assert f'"{setting if ceiling is None else ceiling}"' in lines[0], run.stderr
    return chosen


def test_the_variable_chooses_a_unit_the_processor_runs():
    preferred = running_with(None)
    assert preferred
    assert running_with(preferred) == preferred
    assert running_with("none") == "none"
    assert running_with("") == preferred
    for ignored in ("no-such-unit", "NONE", preferred + " "):
        assert running_with(ignored, followed=False) == preferred, ignored
    assert qorv.vector_unit() == running_with(os.environ.get("QORV_VECTOR_UNIT"))


def test_the_ceiling_rules_out_the_units_above_it():
    assert running_with(None, ceiling="none") == "none"
    if running_with(None) != "none":
        assert running_with(running_with(None), ceiling="none", followed=False) == "none"
    assert running_with(None, ceiling="avx3", followed=False) == running_with(None, ceiling="")
