"""Builds the wheel of qorv with CMake, the one description of the build: this configures the tree
with the python preset (the module alone), builds its target qorv_python and installs it, the
component python, into the wheel. The sources, the options, the version and the description are
CMake's; this file holds none of them, so the package builds only from the whole tree: a checkout,
or the sdist, which holds the parts of it a build needs at the same places (build_backend.py).

The CMake tree is python/build/cmake-<interpreter>: one for each interpreter and environment, so
that no cache ever holds another Python's headers. QORV_BUILD_JOBS=N builds on N cores (all by
default).
"""

import importlib.util
import sys

# Checked before anything is imported from them, so that the build stops with one line.
_MISSING = [
    name for name in ("setuptools", "pybind11", "numpy") if importlib.util.find_spec(name) is None
]
if _MISSING:
    sys.exit(
        f"setup.py: {sys.executable} cannot import {' or '.join(_MISSING)}, which building "
        "qorv needs: install them for that interpreter (docs/python.md, Install)"
    )

# pylint: disable=wrong-import-position
import hashlib
import os
import shutil
import subprocess
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent
if not (ROOT / "CMakePresets.json").is_file():
    sys.exit(
        f"setup.py: {ROOT} is neither a checkout of the whole qorv tree nor an unpacked sdist, "
        "which the package builds from"
    )
if shutil.which("cmake") is None:
    sys.exit("setup.py: cmake is not on the path (Debian: apt-get install cmake ninja-build)")

_ENVIRONMENT = f"{sys.executable}\n{sys.prefix}".encode()
TREE = HERE / "build" / f"cmake-{hashlib.sha256(_ENVIRONMENT).hexdigest()[:12]}"


def run(*command):
    """Runs a CMake command; on failure, stops with its status (CMake has said why)."""
    status = subprocess.run(command, check=False).returncode
    if status != 0:
        sys.exit(f"setup.py: {' '.join(command[:2])} ... failed with status {status}")


def configure():
    """The tree configured for this interpreter; returns the project's version and description."""
    run(
        "cmake",
        "--preset",
        "python",
        "-S",
        str(ROOT),
        "-B",
        str(TREE),
        f"-DPython3_EXECUTABLE={sys.executable}",
    )
    version, description = (TREE / "python" / "metadata.txt").read_text().splitlines()
    return {"version": version, "description": description}


class CMakeBuild(build_ext):
    """Builds and installs the module with CMake in place of setuptools' compiler."""

    def build_extension(self, ext):
        jobs = os.environ.get("QORV_BUILD_JOBS") or str(os.cpu_count() or 1)
        run("cmake", "--build", str(TREE), "--target", "qorv_python", "--parallel", jobs)
        target = Path(self.get_ext_fullpath(ext.name))
        # The module installs to qorv/ under the prefix: the root of the package's tree.
        run(
            "cmake",
            "--install",
            str(TREE),
            "--component",
            "python",
            "--prefix",
            str(target.parent.parent),
        )
        if not target.is_file():
            sys.exit(f"setup.py: CMake built no {target.name} for {sys.executable}")


setup(
    **configure(),
    ext_modules=[Extension("qorv._qorv", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
)
