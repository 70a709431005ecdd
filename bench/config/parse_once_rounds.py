#!/usr/bin/env python3
"""One parse in a process of its own, ours against inih, in interleaved rounds.

    parse_once_rounds.py CONFIG_PARSE_ONCE [ROUNDS]

Each round runs every reader on every file once, in a random order, so that a change in
the machine's load falls on all of them alike. Prints, per reader and file, the median and
the 10th and 90th percentile and the mean of the wall time of the whole process, the mean user and
system time (the kernel counts these in ticks, so a mean says more than a median), the
median peak resident size and minor page faults, and ours against inih (inih's median wall
time over ours).
"""

import os
import random
import statistics
import sys
import tempfile
import time


def run(argv, devnull):
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1)])
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{' '.join(argv)}: exit status {status}")
    return wall * 1e3, usage.ru_utime * 1e3, usage.ru_stime * 1e3, usage.ru_maxrss, \
        usage.ru_minflt


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    once = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) == 3 else 40
    with tempfile.TemporaryDirectory() as work:
        files = {}
        for name in ("million", "large"):
            files[name] = os.path.join(work, name + ".ini")
            run([once, "write-" + name, files[name]], os.open(os.devnull, os.O_WRONLY))
        devnull = os.open(os.devnull, os.O_WRONLY)
        runs = [(reader, name) for name in files for reader in ("ours", "inih")]
        results = {key: [] for key in runs}
        for _ in range(rounds):
            random.shuffle(runs)
            for reader, name in runs:
                results[(reader, name)].append(run([once, reader, files[name]], devnull))
    print(f"{rounds} rounds")
    print("| file | reader | wall ms | p10 | p90 | mean | user ms | system ms | peak KB | minor faults |")
    print("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    medians = {}
    for name in ("million", "large"):
        for reader in ("ours", "inih"):
            samples = results[(reader, name)]
            wall = [s[0] for s in samples]
            medians[(reader, name)] = statistics.median(wall)
            print(f"| {name} | {reader} | {statistics.median(wall):.1f} | "
                  f"{percentile(wall, 0.1):.1f} | {percentile(wall, 0.9):.1f} | "
                  f"{statistics.mean(wall):.1f} | "
                  f"{statistics.mean(s[1] for s in samples):.1f} | "
                  f"{statistics.mean(s[2] for s in samples):.1f} | "
                  f"{statistics.median(s[3] for s in samples):.0f} | "
                  f"{statistics.median(s[4] for s in samples):.0f} |")
    for name in ("million", "large"):
        print(f"{name}: ours {medians[('inih', name)] / medians[('ours', name)]:.2f}x inih")


if __name__ == "__main__":
    main()
