"""Builds the extension qorv._qorv from the binding in src/ and the library's own sources.

The library's sources, the compile options its values depend on and the version are read from
the tree's CMake files, so that this build and CMake's cannot drift apart: the package builds only
from a checkout of the whole tree.
"""

import os
import re
from pathlib import Path

from pybind11.setup_helpers import ParallelCompile, Pybind11Extension, build_ext
from setuptools import setup

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent
LIBRARY = ROOT / "library"


def cmake_call(path, pattern):
    """The words of the first CMake command in path that matches pattern, comments left out."""
    if not path.is_file():
        raise SystemExit(f"setup.py: {path} not found: the package builds only from a checkout "
                         "of the whole tree")
    text = re.sub(r"#[^\n]*", "", path.read_text())
    match = re.search(pattern + r"([^)]*)\)", text)
    if match is None:
        raise SystemExit(f"setup.py: no {pattern!r} in {path}: "
                         "is this a checkout of the whole tree?")
    return match.group(1).split()


# setuptools takes only paths relative to this directory.
def library_sources():
    names = cmake_call(LIBRARY / "CMakeLists.txt", r"add_library\(qorv\s")
    return [f"../library/{name}" for name in names]


def library_options():
    return cmake_call(LIBRARY / "CMakeLists.txt", r"target_compile_options\(qorv\s+PRIVATE\s")


def version():
    return cmake_call(ROOT / "CMakeLists.txt", r"project\(qorv\s+VERSION\s")[0]


extension = Pybind11Extension(
    "qorv._qorv",
    sorted(f"src/{path.name}" for path in (HERE / "src").glob("*.cpp")) + library_sources(),
    include_dirs=[str(LIBRARY / "include"), str(LIBRARY)],
    # setuptools tracks no includes: any header changed rebuilds the whole extension.
    depends=sorted(os.path.relpath(path, HERE)
                   for path in [*LIBRARY.rglob("*.h"), *(HERE / "src").glob("*.h")]),
    cxx_std=20,
    # -O3 as CMake's optimised build, which vectorises the bulk fills.
    extra_compile_args=library_options() + ["-O3"],
)

# The sources compile in parallel: on every core, or on QORV_BUILD_JOBS of them.
ParallelCompile("QORV_BUILD_JOBS").install()

setup(version=version(), ext_modules=[extension], cmdclass={"build_ext": build_ext})
