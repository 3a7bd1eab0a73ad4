#!/usr/bin/env python3
"""Routes examples/flowsheet.json with the gridroute Python module, drags the
feed pump a little to the right, and writes the picture of the result.

Usage: python3 examples/route_flowsheet.py [PICTURE]   (default: flowsheet.svg)
"""

import argparse
import pathlib

import gridroute


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("picture", nargs="?", default="flowsheet.svg", type=pathlib.Path,
                        help="where the SVG picture goes (default: flowsheet.svg)")
    picture = parser.parse_args().picture
    drawing = gridroute.load_drawing(pathlib.Path(__file__).with_name("flowsheet.json"))
    first = drawing.update()
    print(f"routed {len(first.changed)} streams in {first.seconds * 1000:.1f} ms")
    for x in range(200, 221, 5):  # a drag: one edit and one update per step
        drawing.apply_edit({"op": "move_block", "id": "P-101", "x": x, "y": 320})
        step = drawing.update()
        print(f"P-101 at x={x}: {len(step.changed)} streams changed, {step.seconds * 1000:.2f} ms")
    summary = drawing.routes()["summary"]
    print(f"{summary['routed']} of {summary['streams']} routed, length {summary['total_length']} cells")
    picture.write_text(drawing.to_svg())
    print(f"wrote {picture}")


if __name__ == "__main__":
    main()
