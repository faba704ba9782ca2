"""The package's build backend: setuptools' (which runs setup.py, which runs CMake), with two
changes.

- cmake and ninja are build requirements only where the machine lacks the programs: Debian ships
  them as programs, not as Python distributions, so a static requirement could never be met there
  without a package index.
- The sdist is made here rather than by setuptools, which cannot reach the C++ tree above
  python/. It holds the files of SDIST_PATHS at their places in the tree, so that setup.py finds
  the same layout in a checkout and in an unpacked sdist, and a pyproject.toml at its top that
  sends the build to python/.
"""

import contextlib
import gzip
import io
import json
import os
import re
import shutil
import subprocess
import tarfile
import tempfile
import zipfile
from pathlib import Path

from setuptools import build_meta

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent

# What a build of the module needs, relative to the top of the tree, and nothing else: a folder
# stands for the files under it that git tracks (in a checkout) or that are there (in an sdist).
SDIST_PATHS = (
    "CMakeLists.txt",
    "CMakePresets.json",
    "library",
    "python/LICENSE",
    "python/CMakeLists.txt",
    "python/README.md",
    "python/build_backend.py",
    "python/pyproject.toml",
    "python/qorv",
    "python/setup.py",
    "python/src",
)
# Never part of an sdist made outside a checkout: what builds leave in the tree.
_BUILD_LEFTOVERS = re.compile(r"(^|/)(build|__pycache__|[^/]*\.egg-info)(/|$)")


def cmake_minimum():
    """The oldest CMake the presets take, as (major, minor)."""
    wanted = json.loads((ROOT / "CMakePresets.json").read_text())["cmakeMinimumRequired"]
    return wanted["major"], wanted["minor"]


def _cmake_is_usable(minimum):
    cmake = shutil.which("cmake")
    if cmake is None:
        return False
    output = subprocess.run(
        [cmake, "--version"], capture_output=True, text=True, check=False
    ).stdout
    found = re.match(r"cmake version (\d+)\.(\d+)", output)
    return found is not None and tuple(map(int, found.groups())) >= minimum


def _missing_programs():
    """The Python distributions of cmake and ninja, for the programs the machine lacks."""
    missing = []
    minimum = cmake_minimum()
    if not _cmake_is_usable(minimum):
        missing.append("cmake>={}.{}".format(*minimum))
    if shutil.which("ninja") is None:
        missing.append("ninja")
    return missing


@contextlib.contextmanager
def _in_python_dir():
    """setuptools works in the current directory, which is the top of the sdist when pip builds
    one: it must be python/, where setup.py is."""
    before = os.getcwd()
    os.chdir(HERE)
    try:
        yield
    finally:
        os.chdir(before)


def _absolute(directory):
    return str(Path(directory).resolve())


# Not setuptools' own: those run setup.py, which needs cmake to tell the version.
def get_requires_for_build_wheel(config_settings=None):
    del config_settings
    return _missing_programs()


def get_requires_for_build_sdist(config_settings=None):
    del config_settings
    return _missing_programs()


def prepare_metadata_for_build_wheel(metadata_directory, config_settings=None):
    metadata_directory = _absolute(metadata_directory)
    with _in_python_dir():
        return build_meta.prepare_metadata_for_build_wheel(metadata_directory, config_settings)


def _normalize_modes(wheel):
    """Every member's permissions 0644, or 0755 where the file runs: setuptools copies them from
    the files, whose modes follow the umask the sdist was unpacked with."""
    with zipfile.ZipFile(wheel) as built:
        members = [(info, built.read(info)) for info in built.infolist()]
    with zipfile.ZipFile(wheel, "w") as rewritten:
        for info, content in members:
            mode = 0o755 if (info.external_attr >> 16) & 0o111 else 0o644
            info.external_attr = (info.external_attr & ~(0o777 << 16)) | (mode << 16)
            rewritten.writestr(info, content)


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    wheel_directory = _absolute(wheel_directory)
    if metadata_directory is not None:
        metadata_directory = _absolute(metadata_directory)
    with _in_python_dir():
        name = build_meta.build_wheel(wheel_directory, config_settings, metadata_directory)
    _normalize_modes(Path(wheel_directory) / name)
    return name


def sdist_files(root=ROOT):
    """The files of SDIST_PATHS under root, sorted, as paths relative to it with / between."""
    if (root / ".git").exists() and shutil.which("git") is not None:
        listed = subprocess.run(
            ["git", "-C", str(root), "ls-files", "-z", "--", *SDIST_PATHS],
            capture_output=True,
            text=True,
            check=True,
        ).stdout
        return sorted(name for name in listed.split("\0") if name)
    files = []
    for path in SDIST_PATHS:
        if (root / path).is_file():
            files.append(path)
            continue
        for entry in (root / path).rglob("*"):
            name = entry.relative_to(root).as_posix()
            if entry.is_file() and not _BUILD_LEFTOVERS.search(name):
                files.append(name)
    return sorted(files)


def _top_pyproject():
    """python/pyproject.toml, with the backend found in python/ from the top of the sdist."""
    text = (HERE / "pyproject.toml").read_text()
    moved = text.replace('backend-path = ["."]', 'backend-path = ["python"]')
    if moved == text:
        raise RuntimeError('build_backend.py: python/pyproject.toml has no backend-path = ["."]')
    return moved.encode()


def _core_metadata():
    """The package's metadata as the wheel has it (PKG-INFO is the same format): CMake's version and
    description with pyproject.toml's fields."""
    with tempfile.TemporaryDirectory() as scratch:
        info = prepare_metadata_for_build_wheel(scratch)
        return (Path(scratch) / info / "METADATA").read_bytes()


def _timestamp():
    """SOURCE_DATE_EPOCH where it is set: every member's time, for an sdist that is the same bytes
    from any checkout of one commit."""
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    return int(epoch) if epoch else None


def build_sdist(sdist_directory, config_settings=None):
    del config_settings
    metadata = _core_metadata()
    fields = dict(re.findall(r"^(Name|Version): (.+)$", metadata.decode(), re.MULTILINE))
    base = f"{fields['Name']}-{fields['Version']}"
    epoch = _timestamp()

    def member(name, mode, mtime, size):
        info = tarfile.TarInfo(f"{base}/{name}")
        info.mode, info.mtime, info.size = mode, mtime, size
        info.uid = info.gid = 0
        info.uname = info.gname = ""
        return info

    generated = {"PKG-INFO": metadata, "pyproject.toml": _top_pyproject()}
    generated_time = epoch if epoch is not None else int(os.path.getmtime(HERE / "pyproject.toml"))
    target = Path(sdist_directory) / f"{base}.tar.gz"
    # The gzip header's time and name are fixed too, so that only the contents make the bytes.
    with open(target, "wb") as raw, gzip.GzipFile(
        filename="", mode="wb", fileobj=raw, mtime=epoch or 0
    ) as compressed, tarfile.open(fileobj=compressed, mode="w", format=tarfile.PAX_FORMAT) as tar:
        for name, content in sorted(generated.items()):
            tar.addfile(member(name, 0o644, generated_time, len(content)), io.BytesIO(content))
        for name in sdist_files():
            path = ROOT / name
            status = path.stat()
            mode = 0o755 if status.st_mode & 0o111 else 0o644
            mtime = int(status.st_mtime) if epoch is None else epoch
            with open(path, "rb") as content:
                tar.addfile(member(name, mode, mtime, status.st_size), content)
    return target.name
