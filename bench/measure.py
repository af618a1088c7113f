#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs every measurement of bench/ against a release build folder and prints the figures:
the Google Benchmark medians, the script-based XML append beside the tool's, and whole scans
of `veltra-scan` in real time on the simulated tuner (wall time against the polling pace,
CPU time, peak memory). Usage: measure.py BUILD_DIR [--runs N] [--reps N]"""
import argparse
import json
import math
import os
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent

# The tool's specified pacing.
START_PAUSE_MS = 1000   # the application's pause before the device selection
POLL_MS = 2000          # the worker sleeps this long before every poll but the first
CONTINUATION_MS = 500   # one-shot timer between two passes
MARGIN_PER_PASS_MS = 50

# The simulated driver sweeps 950..2150 MHz (1200 MHz) in --sim-sweep-seconds; the four
# passes of the universal LNB's defaults cover these IF widths (10700..11700 on LOF 9750,
# 11700..12750 on LOF 10600), V then H on each band.
PASS_WIDTHS_MHZ = (1000, 1000, 1050, 1050)
FULL_SWEEP_MHZ = 1200


def machine():
    model = "unknown"
    for line in Path("/proc/cpuinfo").read_text().splitlines():
        if line.startswith("model name"):
            model = line.split(":", 1)[1].strip()
            break
    return model, os.cpu_count()


def load():
    return "%.2f %.2f %.2f" % os.getloadavg()


def pacing_limit_ms(sweep_s):
    """Start-up pause + each pass's sweep rounded up to the poll grid + the continuations."""
    sweeps = [width / FULL_SWEEP_MHZ * sweep_s * 1000 for width in PASS_WIDTHS_MHZ]
    polls = [max(1, math.ceil(s / POLL_MS - 1e-9)) for s in sweeps]
    limit = START_PAUSE_MS + sum(p * POLL_MS for p in polls) + CONTINUATION_MS * (len(sweeps) - 1)
    return limit, sum(sweeps), polls


def run_scan(measure, scan, sweep_s, device, quiet, folder):
    env = dict(os.environ, HOME=str(folder), XDG_CONFIG_HOME=str(folder / "config"),
               XDG_CACHE_HOME=str(folder / "cache"), XDG_STATE_HOME=str(folder / "state"))
    args = [str(scan), "--device", str(device), "--pol", "ALL", "--band", "ALL",
            "--sim-sweep-seconds", str(sweep_s), "--format", "xml",
            "--output", str(folder / "satellites.xml")] + (["-q"] if quiet else [])
    report = folder / "report"
    with open(folder / "stdout", "wb") as out, open(folder / "stderr", "wb") as err:
        subprocess.run([str(measure), str(report)] + args, stdout=out, stderr=err, env=env,
                       check=True)
    figures = dict(line.split() for line in report.read_text().splitlines())
    errors = (folder / "stderr").read_text(errors="replace")
    if figures["exit"] != "0" or "channel number is" not in errors:
        sys.exit(f"veltra-scan failed ({figures['exit']}): {errors}")
    return int(figures["wall_us"]) / 1000, int(figures["cpu_us"]) / 1000, int(figures["maxrss_kib"])


def median_run(measure, command, runs):
    """Median wall and CPU time of `runs` runs of a command, with a temporary folder (TMPDIR) of
    their own."""
    walls, cpus = [], []
    with tempfile.TemporaryDirectory(prefix="veltra-run-") as tmp:
        report = Path(tmp) / "report"
        for _ in range(runs):
            subprocess.run([str(measure), str(report)] + command, stdout=subprocess.DEVNULL,
                           check=True, env=dict(os.environ, TMPDIR=tmp))
            figures = dict(line.split() for line in report.read_text().splitlines())
            walls.append(int(figures["wall_us"]) / 1000)
            cpus.append(int(figures["cpu_us"]) / 1000)
    return statistics.median(walls), statistics.median(cpus)


def scan_case(measure, scan, sweep_s, device, quiet, runs):
    limit, swept, polls = pacing_limit_ms(sweep_s)
    rows = []
    loads = [load()]
    with tempfile.TemporaryDirectory(prefix="veltra-scan-bench-") as tmp:
        for _ in range(runs):
            rows.append(run_scan(measure, scan, sweep_s, device, quiet, Path(tmp)))
            loads.append(load())
    walls, cpus, rss = zip(*rows)
    wall, cpu = statistics.median(walls), statistics.median(cpus)
    return {
        "case": f"device {device}, sweep {sweep_s} s, {'-q' if quiet else 'rows printed'}",
        "limit": limit, "swept": swept, "polls": polls,
        "allowed": limit + len(PASS_WIDTHS_MHZ) * MARGIN_PER_PASS_MS,
        "wall": wall, "walls": walls, "over": wall - limit, "cpu": cpu, "cpu_pct": 100 * cpu / wall,
        "rss_mib": statistics.median(rss) / 1024, "loads": loads, "runs": runs,
    }


def run_benchmarks(bench, inputs, reps):
    out = subprocess.run([str(bench), f"--inputs={inputs}", f"--benchmark_repetitions={reps}",
                          "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    medians = {}
    for b in json.loads(out)["benchmarks"]:
        # One repetition gives no aggregates: its single run stands for the median.
        if b.get("aggregate_name") == "median" or (reps == 1 and b["run_type"] == "iteration"):
            medians[b["run_name"]] = (b["real_time"], b["cpu_time"], b["time_unit"])
    return medians


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", type=Path)
    parser.add_argument("--runs", type=int, default=5, help="whole scans per case")
    parser.add_argument("--reps", type=int, default=5, help="repetitions of each benchmark")
    parser.add_argument("--skip-scans", action="store_true")
    a = parser.parse_args()
    bench, scan = a.build / "bench" / "veltra-bench", a.build / "src" / "cli" / "veltra-scan"
    measure = a.build / "bench" / "veltra-measure"
    floor = a.build / "bench" / "veltra-schedule-floor"

    model, cores = machine()
    print(f"Machine: {model}, {cores} cores; load average at start {load()}")
    print(f"Python {sys.version.split()[0]}")

    with tempfile.TemporaryDirectory(prefix="veltra-bench-inputs-") as inputs:
        before = load()
        medians = run_benchmarks(bench, inputs, a.reps)
        print(f"\n## Benchmarks (median of {a.reps}; load {before} -> {load()})")
        print(f"{'benchmark':45} {'wall':>12} {'cpu':>12}")
        for name, (real, cpu, unit) in medians.items():
            print(f"{name:45} {real:9.3f} {unit:2} {cpu:9.3f} {unit:2}")

        before = load()
        script = subprocess.run([sys.executable, str(HERE / "etree_append.py"), inputs, "15"],
                                check=True, capture_output=True, text=True).stdout
        python_one, python_four = (float(v) for v in script.split())
        print(f"\n## XML export into the large template, tool against Python xml.etree"
              f" (load {before})")
        for label, name, python_ms in (
                ("one 200-carrier pass", "BM_XmlExportOnePass/largeTemplate:1", python_one),
                ("four passes (3 pass saves + Output)", "BM_XmlExportFourPasses/largeTemplate:1",
                 python_four)):
            real, _, unit = medians[name]
            tool_ms = real * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[unit]
            print(f"{label}:")
            print(f"  tool (median wall)             {tool_ms:8.2f} ms")
            print(f"  Python xml.etree (median wall) {python_ms:8.2f} ms")
            print(f"  ratio Python / tool            {python_ms / tool_ms:8.1f}")

    if a.skip_scans:
        return
    # What every run of a program pays on this machine before and after its own work.
    print(f"\n## Starting and ending a process (median of 15, load {load()})")
    # --list-devices starts the program as a scan does (options, simulated machine, paths) and
    # ends; --version would add the first exception's unwinder set-up, which a scan never pays.
    for label, command in (("/bin/true", ["/bin/true"]),
                           ("veltra-scan --list-devices", [str(scan), "--list-devices"])):
        wall, cpu = median_run(measure, command, 15)
        print(f"  {label:28} wall {wall:6.2f} ms, CPU {cpu:6.2f} ms")

    print(f"\n## Whole scans, real time (median of {a.runs}; four passes)")
    print("limit = start-up pause + each pass's sweep rounded up to the 2000 ms poll grid"
          " + 500 ms between passes; allowed = limit + 50 ms per pass")
    for sweep, quiet in ((1, True), (1, False), (3, True)):
        r = scan_case(measure, scan, sweep, 1, quiet, a.runs)
        verdict = "within" if r["wall"] <= r["allowed"] and r["cpu_pct"] < 0.5 else "OUTSIDE"
        print(f"\n{r['case']}: driver sweep {r['swept']:.0f} ms in all,"
              f" polls per pass {r['polls']}")
        print(f"  limit {r['limit']} ms, allowed {r['allowed']} ms; wall {r['wall']:.0f} ms "
              f"(+{r['over']:.0f} ms; runs {', '.join('%.0f' % w for w in r['walls'])})")
        print(f"  CPU {r['cpu']:.1f} ms = {r['cpu_pct']:.3f} % of wall;"
              f" peak RSS {r['rss_mib']:.1f} MiB; {verdict} the targets")
        print(f"  load average during the runs: {' | '.join(r['loads'])}")
        if sweep == 3 and quiet:
            # The event-driven loop's goal: at most 0.05 % of wall in CPU, within 5 ms of the limit.
            met = r["cpu_pct"] <= 0.05 and r["over"] <= 5
            print(f"  event-driven loop goal (<= 0.05 % CPU, <= 5 ms over the limit):"
                  f" {'met' if met else 'NOT met'}")
            # What this machine charges for the same schedule with none of the tool's work
            # (ScheduleFloor.cpp).
            for threads, label in ((1, "one thread"), (2, "two threads handing over")):
                command = [str(floor), str(threads)] + [str(p) for p in r["polls"]]
                wall, cpu = median_run(measure, command, a.runs)
                print(f"  the schedule alone ({label}): wall {wall:.0f} ms"
                      f" (+{wall - r['limit']:.0f} ms), CPU {cpu:.1f} ms"
                      f" = {100 * cpu / wall:.3f} % of wall")


if __name__ == "__main__":
    main()
