"""The example scripts' command lines: --help prints the usage with status 0, a bad argument ends
with status 2 and says which, and a run on a terminal shows its progress there and clears it."""

import importlib.util
import os
import pty
import subprocess
import sys
from pathlib import Path

import pytest

EXAMPLES = Path(__file__).resolve().parents[2] / "examples" / "python"
SPLIT = EXAMPLES / "split_histogram.py"
MPI = EXAMPLES / "mpi_histogram.py"


def run(script, *arguments):
    return subprocess.run(
        [sys.executable, str(script), *arguments],
        capture_output=True,
        text=True,
        check=False,
        timeout=120,
    )


def on_terminal(script, *arguments):
    """Status and everything written, standard output and standard error on one terminal."""
    pid, fd = pty.fork()
    if pid == 0:
        os.execv(sys.executable, [sys.executable, str(script), *arguments])
    written = b""
    while True:
        try:
            chunk = os.read(fd, 4096)
        except OSError:  # the terminal's other side is closed
            break
        if not chunk:
            break
        written += chunk
    _, status = os.waitpid(pid, 0)
    os.close(fd)
    return os.waitstatus_to_exitcode(status), written.decode()


def test_split_histogram_help():
    done = run(SPLIT, "--help")
    assert done.returncode == 0, done.stderr
    assert done.stdout.startswith("usage: split_histogram.py")
    assert "workers" in done.stdout and "block" in done.stdout
    assert done.stderr == ""


@pytest.mark.parametrize(
    "arguments, named",
    [
        (["x"], "workers"),
        (["0"], "workers"),
        (["2", "-5"], "block"),
        (["2", "3", "4"], "unrecognized"),
    ],
)
def test_split_histogram_refuses_a_bad_argument(arguments, named):
    done = run(SPLIT, *arguments)
    assert done.returncode == 2
    assert done.stdout == ""
    assert named in done.stderr and "Traceback" not in done.stderr


def test_split_histogram_shows_its_progress_on_a_terminal_only():
    status, written = on_terminal(SPLIT, "2", "1000")
    assert status == 0, written
    assert written.startswith("\rsplit_histogram.py: 0%")
    # Cleared before the results, which a terminal shows with \r\n.
    assert written[written.index("0:") :].count("split_histogram.py:") == 0
    done = run(SPLIT, "2", "1000")
    assert done.returncode == 0 and done.stderr == ""


@pytest.mark.skipif(importlib.util.find_spec("mpi4py") is None, reason="mpi4py is not installed")
def test_mpi_histogram_help():
    done = run(MPI, "--help")
    assert done.returncode == 0, done.stderr
    assert "Usage: mpirun -np K python3 mpi_histogram.py [DRAWS [SEED [Ran1|Ran3]]]" in done.stdout
