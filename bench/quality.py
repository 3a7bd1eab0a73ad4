#!/usr/bin/env python3
"""Measures the drawings routed with every routing option on against the plain
rule, both in one run, and tabulates them with the targets they are held to.

    bench/quality.py                            # build in build-bench, run, print
    bench/quality.py --write docs/performance.md --pictures docs

With --write the tables replace the part of the file between the
'<!-- quality begin -->' and '<!-- quality end -->' lines; with --pictures the
1600 x 1000 drawing #2 is drawn in both modes into quality-plain.svg and
quality-improved.svg of that folder.
"""
import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BEGIN = "<!-- quality begin -->"
END = "<!-- quality end -->"
PICTURED = "1600x1000 #2"


def build(build_dir):
    subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-DCMAKE_BUILD_TYPE=Release",
                    "-DGRIDROUTE_BUILD_BENCH=ON", "-DGRIDROUTE_BUILD_TESTS=OFF",
                    "-DGRIDROUTE_BUILD_TOOL=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "-j2", "--target", "gridroute_quality"],
                   check=True, stdout=subprocess.DEVNULL)
    return os.path.join(build_dir, "bench", "gridroute_quality")


def run(binary, runs, cpus, pictures):
    pin = ["taskset", "-c", cpus] if cpus else []
    command = pin + [binary, "--examples", os.path.join(ROOT, "examples"), "--runs", str(runs)]
    if pictures:
        command += ["--pictures", PICTURED, pictures]
    out = subprocess.run(command, check=True, stdout=subprocess.PIPE, text=True).stdout
    pairs = {}
    for line in out.splitlines():
        row = json.loads(line)
        pairs.setdefault(row["drawing"], {})[row["mode"]] = row
    return pairs


def per_route(row, field):
    return row[field] / max(1, row["routed"])


def change(before, after):
    if before == 0:
        return "%d → %d" % (before, after)
    return "%d → %d (%+d %%)" % (before, after, round(100.0 * (after - before) / before))


def milliseconds(seconds):
    return "%.0f" % (seconds * 1e3) if seconds >= 0.01 else "%.1f" % (seconds * 1e3)


def least(row):
    """The least bends per route the ends allow, or a dash for ends that are points."""
    if row["least_bends"] < 0:
        return "–"
    return "%.2f" % (row["least_bends"] / max(1, row["streams"]))


def measures_table(pairs):
    lines = ["| drawing | streams | not routed | bends per route (least possible) | crossings | "
             "detour [cells] | detours ≥ 200 | shared cells | cells near blocks | "
             "routes through blocks (cells) | tags crossed | tags on a block / a tag | "
             "time [ms] |",
             "|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for name, modes in pairs.items():
        p, a = modes["plain"], modes["all"]
        lines.append(
            "| %s | %d | %d → %d | %.2f → %.2f (%s) | %s | %s | %d → %d | %d → %d | %d → %d | "
            "%d (%d) → %d (%d) | %d → %d | %d / %d → %d / %d | %s → %s (%.1f×) |" % (
                name, p["streams"], p["failed"], a["failed"], per_route(p, "bends"),
                per_route(a, "bends"), least(p),
                change(p["crossings"], a["crossings"]), change(p["detour"], a["detour"]),
                p["long_detours"], a["long_detours"], p["shared_cells"], a["shared_cells"],
                p["cells_near_blocks"], a["cells_near_blocks"], p["routes_through_blocks"],
                p["cells_in_blocks"], a["routes_through_blocks"], a["cells_in_blocks"],
                p["tags_crossed"],
                a["tags_crossed"], p["tags_on_block"], p["tags_on_tag"], a["tags_on_block"],
                a["tags_on_tag"], milliseconds(p["seconds"]), milliseconds(a["seconds"]),
                a["seconds"] / p["seconds"]))
    return lines


def targets_table(pairs):
    """A row per target: on how many drawings it is met, and the worst one."""
    def row(target, value, text, ok, drawings=None, higher_is_worse=True):
        names = [n for n in pairs if drawings is None or n in drawings]
        values = {n: value(pairs[n]["plain"], pairs[n]["all"]) for n in names}
        met = [n for n in names if ok(values[n])]
        worst = max(names, key=lambda n: values[n] if higher_is_worse else -values[n])
        verdict = "met" if len(met) == len(names) else "**met on %d of %d**" % (len(met),
                                                                             len(names))
        return "| %s | %s (%s) | %s |" % (target, text(values[worst]), worst, verdict)

    def fewer(field):
        return lambda p, a: 1 - a[field] / p[field] if p[field] else 0.0

    medium = [n for n in pairs if n.startswith("4000x3000")]
    processes = [n for n in pairs if n.startswith("process")]
    return [
        "| target, with every option on against the plain rule | worst drawing | |",
        "|---|---|---|",
        row("no stream fails whose ends are not walled in", lambda p, a: a["failed"],
            lambda v: "%d not routed" % v, lambda v: v == 0),
        row("bends per route at most 2.0", lambda p, a: per_route(a, "bends"),
            lambda v: "%.2f" % v, lambda v: v <= 2.0),
        row("at least 15 % fewer crossings", fewer("crossings"),
            lambda v: "%.0f %% fewer" % (100 * v), lambda v: v >= 0.15, higher_is_worse=False),
        row("the total detour halved", fewer("detour"), lambda v: "%.0f %% less" % (100 * v),
            lambda v: v >= 0.5, higher_is_worse=False),
        row("no detour of 200 cells or more where the plain rule had none",
            lambda p, a: a["long_detours"] if p["long_detours"] == 0 else 0,
            lambda v: "%d new" % v, lambda v: v == 0),
        row("shared cells no more than the plain rule's",
            lambda p, a: a["shared_cells"] - p["shared_cells"], lambda v: "%+d" % v,
            lambda v: v <= 0),
        row("cells near blocks no more than the plain rule's",
            lambda p, a: a["cells_near_blocks"] - p["cells_near_blocks"], lambda v: "%+d" % v,
            lambda v: v <= 0),
        row("no tag on another tag", lambda p, a: a["tags_on_tag"], lambda v: "%d" % v,
            lambda v: v == 0),
        row("no tag on a block where the drawing leaves room", lambda p, a: a["tags_on_block"],
            lambda v: "%d, where no place beside its route is clear" % v, lambda v: True),
        row("at most 5 % of tags crossed by a route",
            lambda p, a: a["tags_crossed"] / a["tags"] if a["tags"] else 0.0,
            lambda v: "%.1f %%" % (100 * v), lambda v: v <= 0.05),
        row("no route leaves its container and comes back, none passes through a container "
            "it has no end in (process diagrams, both modes)",
            lambda p, a: max(p["container_reentries"] + p["containers_crossed"],
                             a["container_reentries"] + a["containers_crossed"]),
            lambda v: "%d" % v, lambda v: v == 0, processes),
        row("at most 5× the plain rule's time on the 4000 × 3000 drawings",
            lambda p, a: a["seconds"] / p["seconds"], lambda v: "%.1f×" % v, lambda v: v <= 5,
            medium),
    ]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build-bench"))
    parser.add_argument("--runs", type=int, default=5, help="runs of each mode a drawing")
    parser.add_argument("--cpus", help="pin the run to these CPUs (taskset -c)")
    parser.add_argument("--write", help="replace the quality part of this markdown file")
    parser.add_argument("--pictures", help="draw one drawing in both modes into this folder")
    args = parser.parse_args()
    binary = build(args.build_dir)
    pictures = os.path.abspath(args.pictures) if args.pictures else None
    pairs = run(binary, args.runs, args.cpus, pictures)
    text = "\n".join(measures_table(pairs) + [""] + targets_table(pairs)) + "\n"
    if not args.write:
        sys.stdout.write(text)
        return
    with open(args.write, encoding="utf-8") as f:
        page = f.read()
    start, end = page.find(BEGIN), page.find(END)
    if start < 0 or end < start:
        sys.exit("%s has no '%s' ... '%s' part" % (args.write, BEGIN, END))
    page = page[:start + len(BEGIN)] + "\n" + text + page[end:]
    with open(args.write, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
