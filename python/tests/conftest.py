"""What the tests share: the known-answer tables of the C++ tests, read where they live."""

from pathlib import Path

import pytest

import qorv

DATA = Path(__file__).resolve().parents[2] / "tests" / "data"

ENGINES = [qorv.Ran1, qorv.Ran2, qorv.Ran3]
INTEGER_ENGINES = [qorv.Ran2, qorv.Ran3]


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
    labels = {"Mean:": "ave", "Avg Dev:": "adev", "Std Dev:": "sdev", "Variance:": "var",
              "Skewness:": "skew", "Kurtosis:": "curt"}
    found = {}
    for line in (DATA / "report_at_12_34_56_789.txt").read_text().splitlines():
        for label, field in labels.items():
            if line.startswith(label):
                found[field] = float(line[len(label):])
    return qorv.Moments(**found)


@pytest.fixture(params=ENGINES, ids=lambda engine: engine.__name__)
def engine_type(request):
    return request.param


@pytest.fixture(params=INTEGER_ENGINES, ids=lambda engine: engine.__name__)
def integer_engine_type(request):
    return request.param
