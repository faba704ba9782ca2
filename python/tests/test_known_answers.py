"""The module gives the C++ library's known answers, read from the tables its own tests read."""

import hashlib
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
    run = subprocess.run(
        [sys.executable, "-c", CALLS, name, *seeds], check=True, capture_output=True, text=True
    )
    return run.stdout.strip()


@pytest.mark.parametrize("question,answer", FRESH_ROWS)
def test_the_procedures_in_a_fresh_process(question, answer):
    if answer.startswith("same as "):
        assert in_fresh_process(question) == in_fresh_process(answer[len("same as ") :])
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


# ---- The sequences each seed starts: the first draws listed, a SHA-256 of a million.

LISTED, HASHED = 1000, 1_000_000


def sequence_answers():
    """The records of sequence_answers.txt as (generator, seed, {kind: answer}), in its order."""
    records = {}
    for question, answer in answer_rows("sequence_answers.txt"):
        generator, seed, kind = question.split()
        records.setdefault((generator, int(seed)), {})[kind] = answer
    return [(generator, seed, kinds) for (generator, seed), kinds in records.items()]


SEQUENCES = sequence_answers()
SEQUENCE_IDS = [f"{generator}_{seed}" for generator, seed, _ in SEQUENCES]
INTEGER_SEQUENCES = [record for record in SEQUENCES if "integers" in record[2]]
INTEGER_IDS = [f"{generator}_{seed}" for generator, seed, _ in INTEGER_SEQUENCES]


def bits(deviates):
    return np.asarray(deviates, dtype=np.float32).view(np.uint32)


def sha256(words):
    """Of each word as 4 bytes, least significant first."""
    return hashlib.sha256(np.asarray(words, dtype="<u4").tobytes()).hexdigest()


def listed(answer, base=16):
    return np.array([int(word, base) for word in answer.split()], dtype=np.uint32)


def assert_deviates(deviates, kinds):
    """deviates, the first HASHED, against the record's listed deviates and hash."""
    made = bits(deviates)
    assert made.size == HASHED
    known = listed(kinds["deviates"])
    wrong = np.flatnonzero(made[:LISTED] != known)
    assert wrong.size == 0, f"draw {wrong[0] + 1}: {made[wrong[0]]:08x}, not {known[wrong[0]]:08x}"
    assert sha256(made) == kinds["deviates-sha256"]


@pytest.mark.parametrize("generator,seed,kinds", SEQUENCES, ids=SEQUENCE_IDS)
def test_a_sequence_by_single_calls(generator, seed, kinds):
    engine = getattr(qorv, generator.capitalize())(seed)
    calls = np.array([engine() for _ in range(LISTED)], dtype=np.float32)
    assert_deviates(np.concatenate([calls, engine.random(HASHED - LISTED)]), kinds)


# Whole, as a shape, and in pieces into out that start and end the bulk fill off a table boundary.
@pytest.mark.parametrize("generator,seed,kinds", SEQUENCES, ids=SEQUENCE_IDS)
def test_a_sequence_by_random(generator, seed, kinds):
    engine_type = getattr(qorv, generator.capitalize())
    assert_deviates(engine_type(seed).random(HASHED), kinds)
    assert_deviates(engine_type(seed).random((1000, 1000)).ravel(), kinds)
    pieces = np.empty(HASHED, dtype=np.float32)
    engine = engine_type(seed)
    at = 0
    for n in (1, 63, 64, 54, 97, 55, 200, 7, 1000, 65536, HASHED):
        n = min(n, HASHED - at)
        engine.random(n, out=pieces[at : at + n])
        at += n
    assert_deviates(pieces, kinds)


@pytest.mark.parametrize("generator,seed,kinds", SEQUENCES, ids=SEQUENCE_IDS)
def test_a_sequence_after_discard_and_split(generator, seed, kinds):
    engine_type = getattr(qorv, generator.capitalize())
    known = listed(kinds["deviates"])
    for n in (1, 55, 97, 999):
        engine = engine_type(seed)
        engine.discard(n)
        assert bits(engine()) == known[n], f"draw {n + 1} after a discard"
    engine = engine_type(seed)
    engine.discard(600001)
    assert_deviates(
        np.concatenate([engine_type(seed).random(600001), engine.random(399999)]), kinds
    )
    parts = engine_type(seed).split(4, HASHED // 4)
    assert_deviates(np.concatenate([part.random(HASHED // 4) for part in parts]), kinds)


@pytest.mark.parametrize("generator,seed,kinds", INTEGER_SEQUENCES, ids=INTEGER_IDS)
def test_a_sequence_of_integers(generator, seed, kinds):
    engine_type = getattr(qorv, generator.capitalize())
    engine = engine_type(seed)
    assert np.array_equal(
        [engine.random_raw() for _ in range(LISTED)], listed(kinds["integers"], 10)
    )
    integers = engine_type(seed).random_raw(HASHED)
    assert np.array_equal(integers[:LISTED], listed(kinds["integers"], 10))
    assert sha256(integers) == kinds["integers-sha256"]


# Prints the binary32 bits of a procedure's first calls in this interpreter, the seed variable
# passed on from call to call.
PROCEDURE_CALLS = """
import sys
import numpy as np
import qorv
procedure = getattr(qorv, sys.argv[1])
seed = int(sys.argv[2])
for _ in range(int(sys.argv[3])):
    deviate, seed = procedure(seed)
    print(f"{np.float32(deviate).view(np.uint32):08x}")
"""


# A negative seed re-initialises the procedure in this process; any other only in a fresh one.
@pytest.mark.parametrize("generator,seed,kinds", SEQUENCES, ids=SEQUENCE_IDS)
def test_a_sequence_by_the_procedure(generator, seed, kinds):
    if seed < 0:
        procedure = getattr(qorv, generator)
        variable, drawn = seed, []
        for _ in range(LISTED):
            deviate, variable = procedure(variable)
            drawn.append(deviate)
        made = bits(drawn)
    else:
        run = subprocess.run(
            [sys.executable, "-c", PROCEDURE_CALLS, generator, str(seed), str(LISTED)],
            check=True,
            capture_output=True,
            text=True,
        )
        made = listed(run.stdout)
    assert np.array_equal(made, listed(kinds["deviates"]))
