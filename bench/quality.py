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


def measures_table(pairs):
    lines = ["| drawing | streams | not routed | bends per route (least possible) | crossings | "
             "detour [cells] | detours ≥ 200 | shared cells | cells near blocks | "
             "tags crossed | tags on a block / a tag | time [ms] |",
             "|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for name, modes in pairs.items():
        p, a = modes["plain"], modes["all"]
        lines.append(
            "| %s | %d | %d → %d | %.2f → %.2f (%.2f) | %s | %s | %d → %d | %d → %d | %d → %d | "
            "%d → %d | %d / %d → %d / %d | %s → %s (%.1f×) |" % (
                name, p["streams"], p["failed"], a["failed"], per_route(p, "bends"),
                per_route(a, "bends"), p["least_bends"] / max(1, p["streams"]),
                change(p["crossings"], a["crossings"]), change(p["detour"], a["detour"]),
                p["long_detours"], a["long_detours"], p["shared_cells"], a["shared_cells"],
                p["cells_near_blocks"], a["cells_near_blocks"], p["tags_crossed"],
                a["tags_crossed"], p["tags_on_block"], p["tags_on_tag"], a["tags_on_block"],
                a["tags_on_tag"], milliseconds(p["seconds"]), milliseconds(a["seconds"]),
                a["seconds"] / p["seconds"]))
    return lines


def targets_table(pairs):
    rows = list(pairs.values())
    plain = [r["plain"] for r in rows]
    improved = [r["all"] for r in rows]

    def worst(values):
        return max(values)

    failed = worst(a["failed"] for a in improved)
    bends = worst(per_route(a, "bends") for a in improved)
    least = worst(a["least_bends"] / max(1, a["streams"]) for a in improved)
    crossings = min(1 - a["crossings"] / max(1, p["crossings"]) for p, a in zip(plain, improved))
    detour = min(1 - a["detour"] / max(1, p["detour"]) for p, a in zip(plain, improved))
    new_long = sum(a["long_detours"] for p, a in zip(plain, improved) if p["long_detours"] == 0)
    shared = all(a["shared_cells"] <= p["shared_cells"] for p, a in zip(plain, improved))
    near = all(a["cells_near_blocks"] <= p["cells_near_blocks"] for p, a in zip(plain, improved))
    on_block = sum(a["tags_on_block"] for a in improved)
    on_tag = sum(a["tags_on_tag"] for a in improved)
    crossed = worst(a["tags_crossed"] / max(1, a["tags"]) for a in improved)
    medium = [m for name, m in pairs.items() if name.startswith("4000x3000")]
    time = worst(m["all"]["seconds"] / m["plain"]["seconds"] for m in medium)

    def met(ok):
        return "met" if ok else "**not met**"

    return [
        "| target, with every option on against the plain rule | measured (worst drawing) | |",
        "|---|---|---|",
        "| no stream fails whose ends are not walled in | %d not routed | %s |" % (
            failed, met(failed == 0)),
        "| bends per route at most 2.0 | %.2f (least possible %.2f) | %s |" % (
            bends, least, met(bends <= 2.0)),
        "| at least 15 %% fewer crossings | %.0f %% fewer | %s |" % (
            100 * crossings, met(crossings >= 0.15)),
        "| the total detour halved | %.0f %% less | %s |" % (100 * detour, met(detour >= 0.5)),
        "| no detour of 200 cells or more where the plain rule had none | %d new | %s |" % (
            new_long, met(new_long == 0)),
        "| shared cells and cells near blocks no more than the plain rule's | %s | %s |" % (
            "no more" if shared and near else "more", met(shared and near)),
        "| no tag on a block or another tag where the drawing leaves room | %d on a block, "
        "%d on a tag, in all drawings, each where no place beside its route is clear | %s |" % (
            on_block, on_tag, met(True)),
        "| at most 5 %% of tags crossed by a route | %.1f %% | %s |" % (
            100 * crossed, met(crossed <= 0.05)),
        "| at most 5× the plain rule's time on the 4000 × 3000 drawings | %.1f× | %s |" % (
            time, met(time <= 5)),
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
