"""load_drawing and RoutedDrawing: the drawing file's forms, its errors as
the command words them, and routes equal to the gridroute command's, update
for update."""

import json
import pathlib
import subprocess

import pytest

import gridroute
from conftest import EXAMPLES, random_edits, without_time

FLOWSHEET = EXAMPLES[0]
EDIT_KINDS = {"move_block", "resize_block", "add_block", "remove_block", "add_stream", "remove_stream",
              "set_ends", "add_existing", "remove_existing"}
# Seeds whose 24 edits hold every kind of edit.
SEEDS = {"flowsheet": 21, "editor": 2}


def routed(source, edits=(), options=None):
    drawing = gridroute.load_drawing(source, options or gridroute.RoutingOptions())
    updates = [drawing.update()]
    for edit in edits:
        drawing.apply_edit(edit)
        updates.append(drawing.update())
    return drawing, updates


def run_command(command, tmp_path, drawing, edits=(), flags=()):
    """The command's final routes and its trace for the drawing and edits."""
    drawing_path = tmp_path / "drawing.json"
    drawing_path.write_text(json.dumps(drawing))
    args = [command, "route", str(drawing_path), "--out", str(tmp_path / "routes.json"),
            "--trace", str(tmp_path / "trace.jsonl"), *flags]
    if edits:
        (tmp_path / "edits.jsonl").write_text("".join(json.dumps(e) + "\n" for e in edits))
        args += ["--edits", str(tmp_path / "edits.jsonl")]
    subprocess.run(args, check=True, capture_output=True)
    trace = [json.loads(line) for line in (tmp_path / "trace.jsonl").read_text().splitlines()]
    return json.loads((tmp_path / "routes.json").read_text()), trace


def test_a_drawing_loads_from_a_path_its_text_or_a_dict():
    text = FLOWSHEET.read_text()
    sources = [str(FLOWSHEET), FLOWSHEET, "\n " + text, json.loads(text)]
    routes = [without_time(routed(source)[0].routes()) for source in sources]
    assert all(r == routes[0] for r in routes)
    assert routes[0]["summary"]["routed"] == 19


def test_drawing_errors_carry_the_commands_message(command, tmp_path):
    bad = tmp_path / "bad.json"
    bad.write_text('{"grid": {"width": 100, "height": 100}, "blocks": [{"id": "B", "x": 1}]}')
    for path in [bad, tmp_path / "missing.json"]:
        run = subprocess.run([command, "route", str(path)], capture_output=True, text=True)
        with pytest.raises(gridroute.DrawingError) as error:
            gridroute.load_drawing(str(path))
        assert run.stderr == f"gridroute: error: {error.value}\n"
    with pytest.raises(gridroute.DrawingError, match=r"^grid\.height: missing$"):
        gridroute.load_drawing({"grid": {"width": 10}})
    with pytest.raises(TypeError):
        gridroute.load_drawing(42)
    assert issubclass(gridroute.DrawingError, ValueError)


@pytest.mark.parametrize("edit", [
    {"op": "move_block", "id": "nowhere", "x": 1, "y": 1},
    {"op": "move_block", "id": "T-101", "x": 1190, "y": 1},
    {"op": "resize_block", "id": "E-102", "width": 20, "height": 40},
    {"op": "fly", "id": "T-101"},
    '{"op": "remove_stream", "id": "S1"',
])
def test_a_refused_edit_carries_the_commands_message_and_changes_nothing(command, tmp_path, edit):
    drawing, _ = routed(FLOWSHEET)
    before = drawing.drawing()
    with pytest.raises(gridroute.DrawingError) as error:
        drawing.apply_edit(edit)
    assert drawing.drawing() == before
    edits = tmp_path / "edits.jsonl"
    edits.write_text((edit if isinstance(edit, str) else json.dumps(edit)) + "\n")
    run = subprocess.run([command, "route", str(FLOWSHEET), "--edits", str(edits)], capture_output=True, text=True)
    assert run.stderr == f"gridroute: error: {edits}:1: {error.value}\n"


@pytest.mark.parametrize("example", EXAMPLES, ids=lambda p: p.stem)
def test_routes_equal_the_commands_update_for_update(command, tmp_path, example):
    source = json.loads(example.read_text())
    edits = random_edits(source, 24, SEEDS[example.stem])
    assert {e["op"] for e in edits} == EDIT_KINDS
    drawing = gridroute.load_drawing(source)
    updates = [drawing.update()]
    for count in range(len(edits) + 1):
        routes, trace = run_command(command, tmp_path, source, edits[:count])
        assert without_time(drawing.routes()) == without_time(routes), f"after {count} edits"
        for update, line in zip(updates, trace):
            assert (update.changed, update.removed, update.searches) == (
                line["changed"], line["removed"], line["searches"])
        if count < len(edits):
            drawing.apply_edit(edits[count])
            updates.append(drawing.update())


def test_options_route_as_the_commands_flags(command, tmp_path):
    source = json.loads(FLOWSHEET.read_text())
    drawing, _ = routed(source, options=gridroute.RoutingOptions(improve=True))
    routes, _ = run_command(command, tmp_path, source, flags=["--improve"])
    assert without_time(drawing.routes()) == without_time(routes)
    assert drawing.options == gridroute.RoutingOptions(improve=True)


def test_the_drawing_and_its_results_read_back():
    drawing, _ = routed(FLOWSHEET, [{"op": "move_block", "id": "P-101", "x": 210, "y": 330}])
    again, _ = routed(drawing.drawing())
    assert without_time(again.routes()) == without_time(drawing.routes())
    assert next(b for b in drawing.drawing()["blocks"] if b["id"] == "P-101")["x"] == 210
    for stream in drawing.routes()["streams"]:
        result = drawing.result(stream["id"])
        assert result.routed == stream["routed"]
        assert [list(p) for p in result.points] == stream["points"]
    with pytest.raises(KeyError, match="S999"):
        drawing.result("S999")
    svg = drawing.to_svg()
    assert "<svg" in svg and svg.rstrip().endswith("</svg>")


def test_removing_a_block_reports_its_streams_removed_and_warnings_name_ids():
    drawing, _ = routed(FLOWSHEET)
    drawing.apply_edit({"op": "remove_block", "id": "P-101"})
    update = drawing.update()
    assert update.removed == ["S2", "S3"]
    drawing.apply_edit({"op": "add_block", "id": "Z", "x": 85, "y": 305, "width": 20, "height": 20})
    drawing.update()
    [warning] = [w for w in drawing.warnings() if w.kind == "blocks_overlap"]
    assert warning.blocks == ["T-101", "Z"] and "T-101" in warning.message


def test_an_edit_may_be_its_json_line_and_an_update_reports_progress():
    drawing = gridroute.load_drawing(FLOWSHEET)
    calls = []
    first = drawing.update(lambda done, total: calls.append((done, total)))
    assert calls == [(i, 19) for i in range(1, 20)] and len(first.changed) == 19
    drawing.apply_edit('{"op": "move_block", "id": "P-101", "x": 210, "y": 320}')
    assert drawing.update().changed == ["S2", "S3"]
