"""What the Python module's tests share: the example drawings, the gridroute
command of the same build, and seeded random edits of a drawing."""

import json
import os
import pathlib
import random

import pytest

import gridroute

REPOSITORY = pathlib.Path(__file__).resolve().parents[3]
EXAMPLES = [REPOSITORY / "examples" / "flowsheet.json", REPOSITORY / "examples" / "editor.json"]
SIDES = ["left", "right", "top", "bottom"]


@pytest.fixture
def command():
    """The gridroute command that $GRIDROUTE_COMMAND names (ctest sets it)."""
    path = os.environ.get("GRIDROUTE_COMMAND")
    if not path:
        pytest.skip("GRIDROUTE_COMMAND names no gridroute command")
    return path


def random_end(rng, drawing):
    """A stream end of the drawing file: a port (some with an offset), a
    floating end, a point or a column."""
    block = rng.choice(drawing["blocks"])
    kind = rng.randrange(6)
    if kind == 0:
        return {"x": rng.randrange(drawing["grid"]["width"]), "y": rng.randrange(drawing["grid"]["height"])}
    if kind == 1:
        return {"x": rng.randrange(drawing["grid"]["width"]), "y": "free"}
    if kind == 2:
        return {"block": block["id"]}
    if kind == 3:
        return {"block": block["id"], "side": rng.choice(SIDES), "offset": "auto"}
    end = {"block": block["id"], "side": rng.choice(SIDES)}
    if kind == 4:
        length = block["height"] if end["side"] in ("left", "right") else block["width"]
        end["offset"] = rng.randrange(length)
    return end


def random_edit(rng, drawing, serial):
    """One edit line of every kind the edits file has, most of them drags."""
    blocks = drawing["blocks"]
    streams = drawing.get("streams", [])
    existing = drawing.get("existing_streams", [])
    width, height = drawing["grid"]["width"], drawing["grid"]["height"]
    block = rng.choice(blocks)
    choice = rng.randrange(20)
    if choice < 9:
        return {"op": "move_block", "id": block["id"],
                "x": max(0, block["x"] + rng.randint(-40, 40)), "y": max(0, block["y"] + rng.randint(-40, 40))}
    if choice < 11:
        return {"op": "resize_block", "id": block["id"],
                "width": max(2, block["width"] + rng.randint(-10, 10)),
                "height": max(2, block["height"] + rng.randint(-10, 10))}
    if choice == 11:
        return {"op": "add_block", "id": f"N{serial}", "x": rng.randrange(width - 30),
                "y": rng.randrange(height - 30), "width": rng.randint(10, 30), "height": rng.randint(10, 30)}
    if choice == 12 and len(blocks) > 3:
        return {"op": "remove_block", "id": block["id"]}
    if choice in (13, 14):
        edit = {"op": "add_stream", "id": f"A{serial}", "from": random_end(rng, drawing), "to": random_end(rng, drawing)}
        if rng.random() < 0.5:
            edit["tag"] = f"t{serial}"
        return edit
    if choice == 15 and streams:
        return {"op": "remove_stream", "id": rng.choice(streams)["id"]}
    if choice in (16, 17) and streams:
        return {"op": "set_ends", "id": rng.choice(streams)["id"],
                "from": random_end(rng, drawing), "to": random_end(rng, drawing)}
    if choice == 18:
        x, y = rng.randrange(width - 60), rng.randrange(height - 60)
        dx, dy = rng.randint(5, 50), rng.randint(5, 50)
        return {"op": "add_existing", "id": f"X{serial}", "points": [[x, y], [x + dx, y], [x + dx, y + dy]]}
    if choice == 19 and existing:
        return {"op": "remove_existing", "id": rng.choice(existing)["id"]}
    return {"op": "move_block", "id": block["id"], "x": block["x"], "y": max(0, block["y"] - 1)}


def random_edits(source, count, seed):
    """`count` edits that the drawing accepts one after the other, each
    checked by the module against the drawing as the ones before left it."""
    rng = random.Random(seed)
    routed = gridroute.load_drawing(source)
    edits = []
    while len(edits) < count:
        edit = random_edit(rng, routed.drawing(), len(edits))
        try:
            routed.apply_edit(edit)
        except gridroute.DrawingError:
            continue
        edits.append(edit)
    return edits


def without_time(routes):
    """A routes file without the time it took."""
    routes = json.loads(json.dumps(routes))
    routes["summary"].pop("routing_seconds", None)
    return routes
