"""What the tests share: the known-answer tables of the C++ tests, read where they live."""

from pathlib import Path

import pytest

import qorv

DATA = Path(__file__).resolve().parents[2] / "tests" / "data"

# The engines as the package exports them: its classes that discard (tests/engine_lists/ checks
# that they are the C++ library's), those with raw integers and those that jump.
ENGINES = [
    value
    for value in map(lambda name: getattr(qorv, name), qorv.__all__)
    if isinstance(value, type) and hasattr(value, "discard")
]
INTEGER_ENGINES = [engine for engine in ENGINES if hasattr(engine, "random_raw")]
JUMPING_ENGINES = [engine for engine in ENGINES if hasattr(engine, "jump_threshold")]


def answer_rows(name):
    """The rows of a table in tests/data as (question, answer), comments left out."""
    rows = []
    for line in (DATA / name).read_text().splitlines():
        if line.startswith("#") or not line.strip():
            continue
        question, answer = line.split("->")
        rows.append((question.strip(), answer.strip()))
    return rows


def report_moments():
    """The six moments the golden report prints for its data set, by their labels there."""
    labels = {
        "Mean:": "ave",
        "Avg Dev:": "adev",
        "Std Dev:": "sdev",
        "Variance:": "var",
        "Skewness:": "skew",
        "Kurtosis:": "curt",
    }
    found = {}
    for line in (DATA / "report_at_12_34_56_789.txt").read_text().splitlines():
        for label, field in labels.items():
            if line.startswith(label):
                found[field] = float(line[len(label) :])
    return qorv.Moments(**found)


@pytest.fixture(params=ENGINES, ids=lambda engine: engine.__name__)
def engine_type(request):
    return request.param


@pytest.fixture(params=INTEGER_ENGINES, ids=lambda engine: engine.__name__)
def integer_engine_type(request):
    return request.param
