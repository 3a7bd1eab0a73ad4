#!/usr/bin/env python3
"""Writes examples/large.json: a generated plant of a few hundred blocks and streams.

The drawing is a grid of units, each a block placed with some jitter in its
cell of the layout. Every unit feeds one or two units of the next column,
some send a recycle stream back two or three columns, the units of the first
column take a feed from the left edge of the grid and those of the last
column send a product to its right edge (free ends in y). The output depends
on nothing but this script: it uses its own pseudo-random generator, so every
run and every Python version writes the same file.

Usage: python3 examples/generate_large.py [OUTPUT]   (default: examples/large.json)
"""

import argparse
import json
import os

GRID_WIDTH = 4600
GRID_HEIGHT = 3500
COLUMNS = 20
ROWS = 14
PITCH_X = 220
PITCH_Y = 240
ORIGIN_X = 120
ORIGIN_Y = 80

UNIT_NAMES = [
    "Pump", "Tank", "Mixer", "Heater", "Cooler", "Reactor", "Flash drum", "Column",
    "Filter", "Dryer", "Splitter", "Compressor", "Exchanger", "Settler", "Absorber",
    "Stripper",
]


class Lcg:
    """A 64-bit linear congruential generator (Knuth's MMIX constants)."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def below(self, n):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) & 0xFFFFFFFFFFFFFFFF
        return (self.state >> 33) % n

    def chance(self, percent):
        return self.below(100) < percent


class Unit:
    def __init__(self, ident, label, x, y, width, height):
        self.id, self.label = ident, label
        self.x, self.y, self.width, self.height = x, y, width, height
        self.used = {"left": 0, "right": 0, "top": 0, "bottom": 0}

    def port(self, side):
        """The next free port of a side, spread 10 cells apart around its middle."""
        length = self.height if side in ("left", "right") else self.width
        n = self.used[side]
        self.used[side] += 1
        step = 10 * ((n + 1) // 2) * (1 if n % 2 else -1)
        offset = min(max(length // 2 + step, 0), length - 1)
        return {"block": self.id, "side": side, "offset": offset}

    def to_json(self):
        return {"id": self.id, "label": self.label, "x": self.x, "y": self.y,
                "width": self.width, "height": self.height}


def make_units(rng):
    units = {}
    for column in range(COLUMNS):
        for row in range(ROWS):
            if rng.chance(12):
                continue  # an empty place keeps the layout irregular
            width = 60 + 20 * rng.below(3)
            height = 40 + 20 * rng.below(3)
            x = ORIGIN_X + column * PITCH_X + 10 * rng.below(6)
            y = ORIGIN_Y + row * PITCH_Y + 10 * rng.below(8)
            number = len(units) + 1
            label = "%s %d" % (UNIT_NAMES[rng.below(len(UNIT_NAMES))], number)
            units[(column, row)] = Unit("U%03d" % number, label, x, y, width, height)
    return units


def nearest_in_column(units, column, row, rng):
    """A unit of the column near the row, or None when the column is empty there."""
    for distance in (0, 1, -1, 2, -2):
        key = (column, row + distance + (rng.below(3) - 1 if distance == 0 else 0))
        if key in units:
            return units[key]
    return None


def make_streams(units, rng):
    streams = []

    def add(start, end, size=None):
        ident = "S%03d" % (len(streams) + 1)
        tag = ident if size is None else {"text": ident, "size": size}
        streams.append({"id": ident, "from": start, "to": end, "tag": tag})

    for (column, row), unit in sorted(units.items()):
        if column == 0:
            add({"x": 20, "y": "free"}, unit.port("left"))
        if column == COLUMNS - 1:
            add(unit.port("right"), {"x": GRID_WIDTH - 20, "y": "free"}, 8)
            continue
        target = nearest_in_column(units, column + 1, row, rng)
        if target is not None:
            add(unit.port("right"), target.port("left"))
        if rng.chance(25):
            other = nearest_in_column(units, column + 1, row + 2 * rng.below(2) - 1, rng)
            if other is not None and other is not target:
                add(unit.port("bottom"), other.port("top"), 8)
        if column >= 3 and rng.chance(10):
            back = nearest_in_column(units, column - 2 - rng.below(2), row, rng)
            if back is not None:
                add(unit.port("top"), back.port("top"))
    return streams


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(
        description="Writes a generated plant of a few hundred blocks and streams, "
                    "the same on every run.")
    parser.add_argument("output", nargs="?", default=os.path.join(here, "large.json"),
                        help="the drawing to write (default: examples/large.json)")
    output = parser.parse_args().output
    rng = Lcg(20240611)
    units = make_units(rng)
    streams = make_streams(units, rng)
    blocks = [unit.to_json() for _, unit in sorted(units.items())]

    lines = ['{', '  "title": "Generated plant: %d units, %d streams",' % (len(blocks), len(streams)),
             '  "grid": {"width": %d, "height": %d},' % (GRID_WIDTH, GRID_HEIGHT),
             '  "blocks": [']
    lines.append(",\n".join("    " + json.dumps(block) for block in blocks))
    lines.append('  ],')
    lines.append('  "streams": [')
    lines.append(",\n".join("    " + json.dumps(stream) for stream in streams))
    lines.append('  ]')
    lines.append('}')
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
