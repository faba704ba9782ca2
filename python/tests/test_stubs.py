"""The type stubs installed beside the module match it, as mypy's stubtest compares them, and
every public name has its docstring in the module itself."""

import subprocess
import sys
import types
from pathlib import Path

import pytest

import qorv

ALLOWLIST = Path(__file__).resolve().parents[1] / "stubtest-allowlist.txt"


def public(names):
    return {name for name in names if not name.startswith("_")}


def test_stubtest_finds_the_stubs_and_the_module_alike():
    pytest.importorskip("mypy.stubtest")
    package_dir = Path(qorv.__file__).parent
    assert (package_dir / "py.typed").exists() and (package_dir / "__init__.pyi").exists()
    run = subprocess.run(
        [sys.executable, "-m", "mypy.stubtest", "qorv", "--allowlist", str(ALLOWLIST)],
        cwd=package_dir.parent,
        capture_output=True,
        text=True,
        check=False,
    )
    assert run.returncode == 0, run.stdout + run.stderr


def test_all_is_every_public_name():
    # qorv.dask, once imported, is an attribute too: a submodule, which * must not import.
    names = [name for name in dir(qorv) if not isinstance(getattr(qorv, name), types.ModuleType)]
    assert set(qorv.__all__) == public(names)


def test_every_public_name_has_a_docstring():
    for name in qorv.__all__:
        item = getattr(qorv, name)
        assert item.__doc__, name
        for member in public(dir(item)) if isinstance(item, type) else ():
            attribute = getattr(item, member)
            if callable(attribute) or isinstance(attribute, property):
                assert attribute.__doc__, f"{name}.{member}"
