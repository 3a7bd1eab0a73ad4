"""The package as a user meets it: the type stubs name what the module has,
every public name is documented, and the module imports without numpy."""

import importlib.util
import inspect
import os
import pathlib
import subprocess
import sys

import pytest

import gridroute


def public(names):
    return {n for n in names if not n.startswith("_")}


@pytest.fixture(scope="module")
def stubs():
    path = pathlib.Path(gridroute.__file__).with_name("__init__.pyi")
    spec = importlib.util.spec_from_loader("gridroute_stubs", loader=None)
    module = importlib.util.module_from_spec(spec)
    exec(compile(path.read_text(), str(path), "exec"), module.__dict__)
    return module


def test_the_stubs_name_every_class_member_and_function(stubs):
    assert set(gridroute.__all__) <= set(vars(stubs))
    assert set(gridroute.__all__) == public(vars(gridroute)) - {"annotations"}
    for name in gridroute.__all__:
        real, stub = getattr(gridroute, name), getattr(stubs, name)
        if inspect.isclass(real) and not issubclass(real, Exception):
            assert public(dir(real)) == public(dir(stub)) | public(stub.__annotations__), name


def test_every_public_name_has_a_docstring():
    assert "Diagram(width, height)" in gridroute.__doc__
    for name in gridroute.__all__:
        item = getattr(gridroute, name)
        assert item.__doc__ and item.__doc__.strip(), name
        if not inspect.isclass(item):
            continue
        for member, value in vars(item).items():
            if not member.startswith("_"):
                text = value.__doc__ or ""
                # A method's own doc follows the signature pybind11 writes first.
                lines = [line for line in text.splitlines()[1:] if line.strip()] if callable(value) else [text]
                assert lines and lines[0].strip(), f"{name}.{member}"
    assert "gridroute.Diagram" in gridroute.Diagram.add_block.__doc__


def test_the_module_imports_and_routes_without_numpy():
    script = """
import sys
sys.modules["numpy"] = None  # importing numpy now fails
import gridroute
d = gridroute.Diagram(30, 30)
s = d.add_stream(gridroute.End.point(1, 1), gridroute.End.point(20, 25))
d.update()
assert d.result(s).routed
try:
    d.result(s).points_array()
except ImportError:
    print("no numpy")
"""
    run = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, env=os.environ)
    assert run.returncode == 0, run.stderr
    assert run.stdout == "no numpy\n"
