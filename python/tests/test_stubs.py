"""The type stubs installed beside the module name what it defines."""

import ast
from pathlib import Path

import qorv


def stub_tree():
    stub = Path(qorv.__file__).with_suffix(".pyi")
    assert (stub.parent / "py.typed").exists()
    return ast.parse(stub.read_text())


def public(names):
    return {name for name in names if not name.startswith("_")}


def test_the_stubs_name_every_public_name():
    tree = stub_tree()
    defined = public(node.name for node in tree.body
                     if isinstance(node, (ast.ClassDef, ast.FunctionDef)))
    assert defined == set(qorv.__all__)
    assert set(qorv.__all__) == public(dir(qorv))


def test_the_stubs_give_each_engine_its_methods():
    classes = {node.name: node for node in stub_tree().body if isinstance(node, ast.ClassDef)}

    def members(name):
        node = classes[name]
        found = {item.name for item in node.body if isinstance(item, ast.FunctionDef)}
        found |= {item.target.id for item in node.body if isinstance(item, ast.AnnAssign)}
        for base in node.bases:
            found |= members(base.id)
        return found

    for engine in (qorv.Ran1, qorv.Ran2, qorv.Ran3):
        assert public(members(engine.__name__)) == public(dir(engine)), engine.__name__


def test_every_public_name_has_a_docstring():
    for name in qorv.__all__:
        item = getattr(qorv, name)
        assert item.__doc__, name
        for member in public(dir(item)) if isinstance(item, type) else ():
            attribute = getattr(item, member)
            if callable(attribute) or isinstance(attribute, property):
                assert attribute.__doc__, f"{name}.{member}"
