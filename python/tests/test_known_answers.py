"""The module gives the C++ library's known answers, read from the tables its own tests read."""

import subprocess
import sys

import numpy as np
import pytest

import qorv
from conftest import ENGINES, answer_rows, report_moments

ENGINE_ROWS = answer_rows("engine_answers.txt")
FRESH_ROWS = answer_rows("fresh_process_answers.txt")


@pytest.mark.parametrize("question,answer", ENGINE_ROWS)
def test_the_10000th_deviate_of_an_engine(question, answer):
    name, seed = question.split()
    engine_type = getattr(qorv, name)
    assert f"{engine_type(int(seed)).random(10000)[-1]:.9g}" == answer
    one_by_one = engine_type(int(seed))
    for _ in range(9999):
        one_by_one()
    assert f"{one_by_one():.9g}" == answer


# Runs a row's calls of one procedure in this interpreter and prints each as the table spells it.
CALLS = """
import sys
import qorv
procedure = getattr(qorv, sys.argv[1])
seed = None
results = []
for token in sys.argv[2:]:
    if token != "=":
        seed = int(token)
    try:
        deviate, seed = procedure(seed)
        results.append(f"{deviate:.9g} {seed}")
    except qorv.FixedOverflow:
        results.append("FixedOverflow")
print(" ".join(results))
"""


def in_fresh_process(question):
    name, *seeds = question.split()
    run = subprocess.run([sys.executable, "-c", CALLS, name, *seeds], check=True,
                         capture_output=True, text=True)
    return run.stdout.strip()


@pytest.mark.parametrize("question,answer", FRESH_ROWS)
def test_the_procedures_in_a_fresh_process(question, answer):
    if answer.startswith("same as "):
        assert in_fresh_process(question) == in_fresh_process(answer[len("same as "):])
    else:
        assert in_fresh_process(question) == answer


@pytest.mark.parametrize("engine_type", ENGINES, ids=lambda engine: engine.__name__)
def test_a_procedure_reseeded_gives_its_engine(engine_type):
    procedure = getattr(qorv, engine_type.__name__.upper())
    expected = engine_type(-5).random(3000)
    seed = -5
    drawn = []
    for _ in range(3000):
        deviate, seed = procedure(seed)
        drawn.append(deviate)
    assert np.array_equal(np.array(drawn, dtype=np.float32), expected)


def test_the_data_set_gives_the_reports_moments():
    data_set = [3.5, -6.0, 4.2, 0.0, 1.4]
    expected = report_moments()
    for lower in (-10, 1):
        assert qorv.fmoment(data_set, lower_bound=lower) == expected
        assert qorv.fmoment(np.array(data_set, dtype=np.float32), lower) == expected
