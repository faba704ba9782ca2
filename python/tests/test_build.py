"""The build stops with one plain line where the interpreter cannot build the module, and refuses a
CMake cache that mixes two Pythons."""

import shutil
import subprocess
import sys
import sysconfig
from pathlib import Path

import pytest

PYTHON_DIR = Path(__file__).resolve().parents[1]
ROOT = PYTHON_DIR.parent

needs_cmake = pytest.mark.skipif(
    shutil.which("cmake") is None or shutil.which("ninja") is None,
    reason="cmake and ninja build the module",
)


@pytest.fixture(scope="module")
def bare_python(tmp_path_factory):
    """An interpreter that imports neither numpy nor pybind11: a virtual environment of its own."""
    venv = tmp_path_factory.mktemp("bare") / "venv"
    subprocess.run([sys.executable, "-m", "venv", "--without-pip", str(venv)], check=True)
    python = venv / "bin" / "python"
    probe = subprocess.run([str(python), "-c", "import numpy"], capture_output=True, check=False)
    assert probe.returncode != 0
    return python


def test_setup_names_the_interpreter_and_what_it_lacks(bare_python):
    run = subprocess.run(
        [str(bare_python), "setup.py", "--version"],
        cwd=PYTHON_DIR,
        capture_output=True,
        text=True,
        check=False,
    )
    assert run.returncode != 0
    lines = run.stderr.strip().splitlines()
    assert len(lines) == 1, run.stderr
    assert str(bare_python) in lines[0] and "pybind11" in lines[0] and "numpy" in lines[0]


def configure(tree, *options):
    return subprocess.run(
        ["cmake", "--preset", "python", "-S", str(ROOT), "-B", str(tree), *options],
        capture_output=True,
        text=True,
        check=False,
    )


@needs_cmake
def test_cmake_names_the_interpreter_and_what_it_lacks(bare_python, tmp_path):
    run = configure(tmp_path / "tree", f"-DPython3_EXECUTABLE={bare_python}")
    assert run.returncode != 0
    # CMake wraps its messages: the words, in order, as the one message says them.
    assert f"{bare_python} cannot import numpy and pybind11" in " ".join(run.stderr.split())


@needs_cmake
def test_cmake_refuses_another_pythons_headers(tmp_path):
    # Another Python's headers, as a cache made for another interpreter holds them: the same
    # files, in a directory of their own.
    own = Path(sysconfig.get_path("include"))
    other = tmp_path / "other-include"
    other.mkdir()
    for header in own.iterdir():
        (other / header.name).symlink_to(header)
    tree = tmp_path / "tree"
    run = configure(
        tree, f"-DPython3_EXECUTABLE={sys.executable}", f"-DPython3_INCLUDE_DIR={other}"
    )
    assert run.returncode != 0
    assert "mixes two Pythons" in run.stderr and str(other) in run.stderr, run.stderr
    # Made afresh for this interpreter, the tree configures.
    (tree / "CMakeCache.txt").unlink()
    assert configure(tree, f"-DPython3_EXECUTABLE={sys.executable}").returncode == 0
