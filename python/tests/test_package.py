"""The package as pip and python -m build make it: cmake and ninja asked for only where the machine
lacks the programs, an sdist of the tree's files a build needs and no others, the same bytes from
one tree, and the installed distribution's metadata."""

import importlib
import importlib.metadata
import os
import shutil
import subprocess
import sys
import tarfile
from pathlib import Path

import pytest

import qorv

PYTHON_DIR = Path(__file__).resolve().parents[1]
ROOT = PYTHON_DIR.parent


def load_backend():
    # From python/ for this import alone: qorv itself is already imported, from where it is installed.
    sys.path.insert(0, str(PYTHON_DIR))
    try:
        return importlib.import_module("build_backend")
    finally:
        sys.path.remove(str(PYTHON_DIR))


backend = load_backend()
MAJOR, MINOR = backend.cmake_minimum()


def cmake_project(source, tree):
    """CMake's own version and description of the project, as a configure of source records them."""
    subprocess.run(
        [
            "cmake",
            "--preset",
            "python",
            "-S",
            str(source),
            "-B",
            str(tree),
            "-DQORV_BUILD_PYTHON=OFF",
        ],
        capture_output=True,
        check=True,
    )
    cache = dict(
        line.split("=", 1)
        for line in (tree / "CMakeCache.txt").read_text().splitlines()
        if line.startswith("CMAKE_PROJECT_")
    )
    return cache["CMAKE_PROJECT_VERSION:STATIC"], cache["CMAKE_PROJECT_DESCRIPTION:STATIC"]


def fake_program(directory, name, output=""):
    program = directory / name
    program.write_text(f"#!/bin/sh\necho '{output}'\n")
    program.chmod(0o755)


@pytest.mark.parametrize(
    "programs, asked",
    [
        ({"cmake": (MAJOR, MINOR), "ninja": True}, []),
        ({"cmake": (MAJOR + 1, 0), "ninja": True}, []),
        ({"cmake": (MAJOR, MINOR - 1), "ninja": True}, ["cmake"]),
        # 3.3 against 3.25: compared as numbers, not as text.
        ({"cmake": (MAJOR, 3), "ninja": True}, ["cmake"]),
        ({"cmake": (MAJOR, MINOR)}, ["ninja"]),
        ({"ninja": True}, ["cmake"]),
        ({}, ["cmake", "ninja"]),
    ],
    ids=["both", "newer-cmake", "older-cmake", "short-minor", "no-ninja", "no-cmake", "neither"],
)
def test_cmake_and_ninja_are_asked_for_only_where_the_programs_are_missing(
    tmp_path, monkeypatch, programs, asked
):
    if "cmake" in programs:
        fake_program(tmp_path, "cmake", "cmake version {}.{}.1".format(*programs["cmake"]))
    if "ninja" in programs:
        fake_program(tmp_path, "ninja")
    monkeypatch.setenv("PATH", str(tmp_path))
    expected = [f"cmake>={MAJOR}.{MINOR}" if name == "cmake" else name for name in asked]
    assert backend.get_requires_for_build_wheel() == expected
    assert backend.get_requires_for_build_sdist() == expected


def tracked(tree, *paths):
    listed = subprocess.run(
        ["git", "-C", str(tree), "ls-files", "-z", "--", *paths],
        capture_output=True,
        text=True,
        check=True,
    ).stdout
    return sorted(name for name in listed.split("\0") if name)


def make_sdist(source, out):
    # The frontend Debian ships, as a user runs it; the backend is the tree's own.
    run = subprocess.run(
        [
            sys.executable,
            "-m",
            "build",
            "--sdist",
            "--no-isolation",
            "--outdir",
            str(out),
            str(source),
        ],
        capture_output=True,
        text=True,
        check=False,
        env={**os.environ, "SOURCE_DATE_EPOCH": "1700000000"},
    )
    assert run.returncode == 0, run.stdout + run.stderr
    made = list(Path(out).glob("*.tar.gz"))
    assert len(made) == 1, made
    return made[0]


@pytest.fixture(scope="module")
def checkout(tmp_path_factory):
    """A checkout of the tree as it is now, with files no build needs that git does not track: a
    stray note and the leftovers of an earlier build."""
    pytest.importorskip("build")
    if shutil.which("git") is None or shutil.which("cmake") is None or not (ROOT / ".git").exists():
        pytest.skip("the sdist is made from a git checkout, with cmake")
    copy = tmp_path_factory.mktemp("checkout") / "qorv"
    for name in tracked(ROOT):
        (copy / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(ROOT / name, copy / name, follow_symlinks=False)
    quiet = {"capture_output": True, "check": True}
    subprocess.run(["git", "init", "-q", str(copy)], **quiet)
    subprocess.run(["git", "-C", str(copy), "add", "-A"], **quiet)
    (copy / "library" / "notes.txt").write_text("not the library's\n")
    (copy / "python" / "qorv" / "__pycache__").mkdir()
    (copy / "python" / "qorv" / "__pycache__" / "__init__.cpython-311.pyc").write_bytes(b"\0")
    (copy / "python" / "build" / "old").mkdir(parents=True)
    (copy / "python" / "build" / "old" / "CMakeCache.txt").write_text("\n")
    return copy


@pytest.fixture(scope="module")
def sdist(checkout, tmp_path_factory):
    return make_sdist(checkout / "python", tmp_path_factory.mktemp("sdist"))


def test_the_sdist_holds_the_tracked_files_a_build_needs_and_no_others(checkout, sdist, tmp_path):
    version, _ = cmake_project(checkout, tmp_path / "probe")
    assert sdist.name == f"qorv-{version}.tar.gz"
    with tarfile.open(sdist) as tar:
        members = tar.getmembers()
    names = [member.name for member in members]
    top = f"qorv-{version}/"
    assert all(name.startswith(top) for name in names)
    assert sorted(name[len(top) :] for name in names) == sorted(
        ["PKG-INFO", "pyproject.toml", *tracked(checkout, *backend.SDIST_PATHS)]
    )
    # What a user's tar records of the machine that made it: nothing.
    for member in members:
        assert member.isfile(), member.name
        assert (member.uid, member.gid, member.uname, member.gname) == (0, 0, "", "")
        assert member.mtime == 1700000000 and member.mode in (0o644, 0o755), member.name


def test_the_unpacked_sdist_configures_and_makes_the_same_sdist_without_git(sdist, tmp_path):
    with tarfile.open(sdist) as tar:
        tar.extractall(tmp_path)
    unpacked = tmp_path / sdist.name[: -len(".tar.gz")]
    assert not (unpacked / ".git").exists()
    # Every file CMake names is there, and the version is CMake's.
    version, _ = cmake_project(unpacked, tmp_path / "probe")
    assert unpacked.name == f"qorv-{version}"
    # The build starts from the top, as pip starts from an sdist.
    again = make_sdist(unpacked, tmp_path / "again")
    assert again.read_bytes() == sdist.read_bytes()


def installed_distribution():
    """qorv's distribution where the module imported is an installed one (not the build tree's,
    which has no metadata)."""
    try:
        distribution = importlib.metadata.distribution("qorv")
    except importlib.metadata.PackageNotFoundError:
        return None
    module = Path(qorv.__file__).resolve()
    files = {Path(distribution.locate_file(name)).resolve() for name in distribution.files or ()}
    return distribution if module in files else None


installed = pytest.mark.skipif(
    installed_distribution() is None, reason="the module imported is not an installed distribution"
)


@installed
def test_the_installed_distribution_has_cmakes_metadata_and_no_invented_urls(tmp_path):
    metadata = installed_distribution().metadata
    version, description = cmake_project(ROOT, tmp_path / "probe")
    assert (metadata["Version"], metadata["Summary"]) == (version, description)
    assert metadata["License"] == "MIT"
    assert "License :: OSI Approved :: MIT License" in metadata.get_all("Classifier")
    assert metadata["Requires-Python"]
    assert any(
        requirement.startswith("numpy") and ">=" in requirement
        for requirement in metadata.get_all("Requires-Dist")
    )
    assert metadata.get_all("Project-URL") is None and metadata["Home-page"] is None


@installed
def test_the_installed_distribution_holds_the_module_its_stubs_and_its_licence():
    names = {Path(name).name for name in installed_distribution().files}
    module = Path(qorv._qorv.__file__).name  # pylint: disable=protected-access
    assert {module, "__init__.py", "__init__.pyi", "py.typed", "LICENSE"} <= names
