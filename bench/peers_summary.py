#!/usr/bin/env python3
"""Summarises the side-by-side runs of scripts/bench.sh peers.

Reads the raw lines "KIND PROGRAM ROUND METRIC VALUE" on standard input and prints, for each picture, the
median and spread of each program's start -> visible and next -> visible, their ratios to the fastest peer,
the peak resident memory, the plain decode of the next picture under Wine, and the viewer's start-up trace
(median of each stage over the rounds).
"""
import statistics
import sys
from collections import OrderedDict, defaultdict

VIEWER = "ZilPictureViewer"
DECODE = "plain-decode"


def spread(values):
    return f"{min(values):.0f}-{max(values):.0f}"


def median(values):
    return statistics.median(values) if values else None


def main():
    # --peers A,B: the programs whose fastest gives the ratios (by default every program but the viewer)
    chosen_peers = None
    if len(sys.argv) == 3 and sys.argv[1] == "--peers":
        chosen_peers = sys.argv[2].split(",")
    kinds = OrderedDict()
    values = defaultdict(list)  # (kind, program, metric) -> values
    programs = OrderedDict()
    stages = OrderedDict()
    failures = defaultdict(int)
    for line in sys.stdin:
        parts = line.split(None, 4)
        if len(parts) < 5:
            continue
        kind, program, _round, metric, value = parts
        kinds[kind] = True
        if program != DECODE:
            programs[program] = True
        if metric == "failed":
            failures[(kind, program)] += 1
            continue
        if metric.startswith("trace:"):
            stages[metric[6:]] = True
        try:
            values[(kind, program, metric)].append(float(value))
        except ValueError:
            pass

    peers = [p for p in programs if p != VIEWER and (chosen_peers is None or p in chosen_peers)]
    for kind in kinds:
        print(f"\n{kind}")
        fastest = {}
        for metric in ("start", "next"):
            medians = [median(values[(kind, p, metric)]) for p in peers if values[(kind, p, metric)]]
            fastest[metric] = min(medians) if medians else None
        print(f"  {'program':<18} {'start -> visible ms':>21} {'x fastest':>9}   {'next -> visible ms':>20} "
              f"{'x fastest':>9}   {'peak RSS MB':>11}  runs")
        for program in programs:
            cells = []
            for metric in ("start", "next"):
                v = values[(kind, program, metric)]
                if v:
                    ratio = f"{median(v) / fastest[metric]:.2f}" if fastest[metric] else "-"
                    cells.append(f"{median(v):7.0f} ({spread(v):>11}) {ratio:>9}")
                else:
                    cells.append(f"{'-':>21} {'-':>9}")
            rss = values[(kind, program, "peak_rss_mb")]
            runs = len(values[(kind, program, "start")])
            failed = failures[(kind, program)]
            note = f"{runs}" + (f" ({failed} failed)" if failed else "")
            print(f"  {program:<18} {cells[0]}   {cells[1]}   {median(rss) if rss else 0:11.0f}  {note}")
        decode = values[(kind, DECODE, "decode")]
        viewer_next = values[(kind, VIEWER, "next")]
        if decode:
            line = f"  plain decode of the next picture under Wine: {median(decode):.0f} ms ({spread(decode)})"
            if viewer_next:
                line += f"; viewer's next -> visible / plain decode: {median(viewer_next) / median(decode):.2f}"
            print(line)
        trace = [(stage, values[(kind, VIEWER, "trace:" + stage)]) for stage in stages]
        trace = [(stage, v) for stage, v in trace if v]
        if trace:
            print(f"  {VIEWER} start-up, median ms since launch (and the stage's own share):")
            before = 0.0
            for stage, v in trace:
                m = median(v)
                print(f"    {m:7.1f}  {m - before:+7.1f}  {stage.replace('_', ' ')}")
                before = m
            start = values[(kind, VIEWER, "start")]
            if start:
                print(f"    {median(start):7.1f}  {median(start) - before:+7.1f}  picture visible on the screen")


if __name__ == "__main__":
    main()
