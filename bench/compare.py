#!/usr/bin/env python3
"""Runs the benchmarks and tabulates the library's search against the
reference search of the tests, both measured side by side in one run.

    bench/compare.py                      # build in build-bench, run, print the tables
    bench/compare.py --write docs/performance.md --cpus 12

With --write the tables replace the part of the file between the
'<!-- results begin -->' and '<!-- results end -->' lines.
"""
import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BEGIN = "<!-- results begin -->"
END = "<!-- results end -->"


def build(build_dir):
    subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-DCMAKE_BUILD_TYPE=Release",
                    "-DGRIDROUTE_BUILD_BENCH=ON", "-DGRIDROUTE_BUILD_TESTS=OFF",
                    "-DGRIDROUTE_BUILD_TOOL=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "-j2", "--target", "gridroute_bench"],
                   check=True, stdout=subprocess.DEVNULL)
    return os.path.join(build_dir, "bench", "gridroute_bench")


def run(binary, bench_filter, repetitions, cpus):
    pin = ["taskset", "-c", cpus] if cpus else []
    out = subprocess.run(pin + [binary, "--benchmark_format=json",
                          "--benchmark_filter=" + bench_filter,
                          "--benchmark_repetitions=%d" % repetitions,
                          # repetitions of all benchmarks shuffled together, so
                          # that a passing load meets both searches alike
                          "--benchmark_enable_random_interleaving=true"],
                         check=True, stdout=subprocess.PIPE, text=True).stdout
    return json.loads(out)


def median_runs(report):
    """One entry per benchmark name: the median of its repetitions."""
    runs = {}
    for b in report["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"])
        if b.get("run_type") == "aggregate" or name not in runs:
            runs[name] = b
    # in the order of registration, whatever order the shuffled runs took
    return dict(sorted(runs.items(), key=lambda item: item[1].get("family_index", 0)))


def seconds(value):
    if value >= 1:
        return "%.2f s" % value
    if value >= 1e-3:
        return "%.2f ms" % (value * 1e3)
    if value >= 1e-6:
        return "%.1f µs" % (value * 1e6)
    return "%.0f ns" % (value * 1e9)


def route_table(runs, family):
    rows = {}
    for name, b in runs.items():
        parts = name.split("/")
        if parts[0] != family:
            continue
        rows.setdefault(parts[1], {})[parts[2]] = b
    lines = ["| drawing | streams (routed) | search passes | reference per route | "
             "library per route | reference per pass | library per pass | speed-up |",
             "|---|---|---|---|---|---|---|---|"]
    for drawing, engines in rows.items():
        ref, lib = engines.get("reference"), engines.get("library")
        if ref is None or lib is None:
            continue
        speedup = ref["real_time"] / lib["real_time"]
        lines.append("| %s (%s) | %d (%d) | %d | %s | %s | %s | %s | **%.1f×** |" % (
            drawing, ref.get("label", ""), ref["routes"], lib["routed"], ref["passes"],
            seconds(ref["per_route"]), seconds(lib["per_route"]),
            seconds(ref["per_pass"]), seconds(lib.get("per_pass", ref["per_pass"])), speedup))
    return "\n".join(lines)


def cpu_model():
    """The processor's name as Linux reports it, or an empty string."""
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return ""


def kib(value):
    return "%.1f KiB" % (value / 1024)


def heap_table(runs):
    lines = ["| drawing | searches | reference peak, largest | library peak, largest | "
             "reference peak, mean | library peak, mean | searches above the reference "
             "(largest excess; most passes) |",
             "|---|---|---|---|---|---|---|"]
    for name, b in runs.items():
        if name.split("/")[0] != "BM_Heap":
            continue
        above = "%d (%d bytes; %d passes)" % (b["above"], b["above_most"], b["above_passes"])
        lines.append("| %s | %d | %s | %s | %s | %s | %s |" % (
            b.get("label", name), b["searches"], kib(b["reference_max"]), kib(b["library_max"]),
            kib(b["reference_mean"]), kib(b["library_mean"]), above if b["above"] else "0"))
    return "\n".join(lines)


def primitive_table(runs):
    lines = ["| primitive | time per call |", "|---|---|"]
    for name, b in runs.items():
        if name.split("/")[0] in ("BM_GetStats", "BM_SpaceType", "BM_OccupiedSpace"):
            lines.append("| %s | %.1f ns |" % (name, 1e9 / b["items_per_second"]))
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build-bench"))
    parser.add_argument("--filter", default=".")
    parser.add_argument("--repetitions", type=int, default=5,
                        help="runs of each benchmark; the tables show the median")
    parser.add_argument("--cpus", help="run the benchmarks on these CPUs only (taskset -c)")
    parser.add_argument("--write", help="the markdown file whose results part is replaced")
    args = parser.parse_args()

    report = run(build(args.build_dir), args.filter, args.repetitions, args.cpus)
    runs = median_runs(report)
    context = report["context"]
    text = "\n".join([
        BEGIN,
        "Measured by `bench/compare.py` (Release build; %d CPUs%s at %d MHz; %s; "
        "median of %d repetitions%s); each row's two searches ran in the same run." % (
            context.get("num_cpus", 0), (", " + cpu_model()) if cpu_model() else "",
            context.get("mhz_per_cpu", 0), context.get("date", ""), args.repetitions,
            "; pinned to CPUs " + args.cpus if args.cpus else ""),
        "",
        "### Drawings",
        "",
        route_table(runs, "BM_Route"),
        "",
        "### Growth with drawing size and stream count",
        "",
        route_table(runs, "BM_Scaling"),
        "",
        "### Heap per search",
        "",
        heap_table(runs),
        "",
        "### Grid primitives (the library's own, cell by cell)",
        "",
        primitive_table(runs),
        END,
    ])
    if not args.write:
        print(text)
        return
    with open(args.write, encoding="utf-8") as f:
        doc = f.read()
    if BEGIN not in doc or END not in doc:
        sys.exit("%s has no '%s' ... '%s' part" % (args.write, BEGIN, END))
    head, rest = doc.split(BEGIN, 1)
    tail = rest.split(END, 1)[1]
    with open(args.write, "w", encoding="utf-8") as f:
        f.write(head + text + tail)


if __name__ == "__main__":
    main()
