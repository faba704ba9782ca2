"""The library's conditions as Python exceptions."""

import pickle

import numpy as np
import pytest

import qorv


@pytest.mark.parametrize(
    "condition,base", [(qorv.FixedOverflow, OverflowError), (qorv.SubscriptRange, IndexError)]
)
def test_each_condition_is_its_python_kind_and_travels_between_processes(condition, base):
    assert issubclass(condition, base) and condition.__module__ == "qorv"
    other_base = IndexError if base is OverflowError else OverflowError
    assert not issubclass(condition, other_base)
    # multiprocessing hands a worker's exception back pickled
    raised = pickle.loads(pickle.dumps(condition("a message")))
    assert type(raised) is condition and str(raised) == "a message"


@pytest.mark.parametrize(
    "raise_it",
    [
        lambda: qorv.Ran3(-(2**31)),
        lambda: qorv.Ran3().seed(-(2**31)),
        lambda: qorv.fmoment(np.ones(3, dtype=np.float32), 2**31 - 2),
    ],
    ids=["Ran3", "Ran3.seed", "fmoment"],
)
def test_fixed_overflow_carries_the_libraries_message(raise_it):
    with pytest.raises(qorv.FixedOverflow) as raised:
        raise_it()
    assert str(raised.value).startswith("fixed overflow: ")
    assert "32-bit range" in str(raised.value)
