#!/usr/bin/env python3
"""A drag from Python against the same drag in C++, side by side in one run.

On each example drawing, the block with the most stream ends is dragged along
a seeded walk of 50 moves of one to five cells, each move one edit line and
one update. The Python side makes each move with RoutedDrawing.apply_edit (a
dict) and update(); the C++ side replays the same lines through the drawing
component (bench/drag_replay.cpp): read the line, make the edit, update.
After a warm-up, the rounds alternate C++ and Python; the table gives per
drawing the median and worst step of each and the ratio of the medians. A
benchmark, not a test: it asserts nothing about time.

    cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DGRIDROUTE_BUILD_BENCH=ON \\
        -DGRIDROUTE_BUILD_PYTHON=ON -DPython3_EXECUTABLE=/usr/bin/python3
    cmake --build build/bench -j4 --target gridroute_drag_replay gridroute_python
    PYTHONPATH=build/bench/python /usr/bin/python3 bench/python_drag.py \\
        build/bench/bench/gridroute_drag_replay [--rounds N]
"""

import argparse
import json
import pathlib
import random
import statistics
import subprocess
import tempfile
import time

import gridroute

REPOSITORY = pathlib.Path(__file__).resolve().parent.parent
MOVES = 50


def drag_edits(path):
    """The drag of the block with the most stream ends, as edits it accepts."""
    source = json.loads(path.read_text())
    ends = {}
    for stream in source["streams"]:
        for end in (stream["from"], stream["to"]):
            if "block" in end:
                ends[end["block"]] = ends.get(end["block"], 0) + 1
    block = max(source["blocks"], key=lambda b: ends.get(b["id"], 0))
    drawing = gridroute.load_drawing(source)
    rng = random.Random(7)
    x, y, heading, edits = block["x"], block["y"], (1, 0), []
    while len(edits) < MOVES:
        if rng.random() < 0.2:
            heading = rng.choice([(1, 0), (-1, 0), (0, 1), (0, -1)])
        step = rng.randint(1, 5)
        edit = {"op": "move_block", "id": block["id"], "x": x + heading[0] * step, "y": y + heading[1] * step}
        try:
            drawing.apply_edit(edit)
        except gridroute.DrawingError:
            heading = (-heading[0], -heading[1])  # against the grid's edge: turn back
            continue
        x, y = edit["x"], edit["y"]
        edits.append(edit)
    return block["id"], edits


def python_round(path, edits):
    drawing = gridroute.load_drawing(path)
    drawing.update()
    steps = []
    for edit in edits:
        start = time.perf_counter()
        drawing.apply_edit(edit)
        drawing.update()
        steps.append(time.perf_counter() - start)
    return steps


def native_round(replay, path, edits_path):
    run = subprocess.run([replay, str(path), str(edits_path)], check=True, capture_output=True, text=True)
    return [seconds for seconds, _ in json.loads(run.stdout)["steps"]]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("replay", help="the gridroute_drag_replay program")
    parser.add_argument("--rounds", type=int, default=9)
    args = parser.parse_args()
    rows = []
    with tempfile.TemporaryDirectory() as work:
        for name in ["flowsheet.json", "editor.json", "large.json"]:
            path = REPOSITORY / "examples" / name
            block, edits = drag_edits(path)
            edits_path = pathlib.Path(work) / "drag.jsonl"
            edits_path.write_text("".join(json.dumps(e) + "\n" for e in edits))
            for _ in range(2):
                python_round(path, edits)
                native_round(args.replay, path, edits_path)
            native, python = [], []
            for _ in range(args.rounds):
                native += native_round(args.replay, path, edits_path)
                python += python_round(path, edits)
            rows.append((name, block, native, python))
    print(f"Drag of {MOVES} moves, {args.rounds} rounds after warm-up; times in ms per step "
          "(edit and update).\n")
    print("| drawing | dragged block | C++ median | C++ worst | Python median | Python worst | Python / C++ |")
    print("|---|---|---:|---:|---:|---:|---:|")
    for name, block, native, python in rows:
        n, p = statistics.median(native), statistics.median(python)
        print(f"| {name} | {block} | {n * 1e3:.3f} | {max(native) * 1e3:.3f} | {p * 1e3:.3f} | "
              f"{max(python) * 1e3:.3f} | {p / n:.2f} |")


if __name__ == "__main__":
    main()
