#!/usr/bin/env python3
"""Times the whole generation job against a floor measured in the same run.

For every case and size N the input from gen_pipeline.py goes through the
main job: both pipelines, one thread, into one assembler file. With
--driver the job is that driver (zel-gen: INPUT -o DIR --seed S -j 1, both
pipelines in process, no MLIR printed); without it, one zel-opt run of the
two registered pipelines with --verify-each=false and its MLIR output
thrown away (--verify times the same run verifying after every pass).

The floor is zel-opt parsing and printing the fully inlined emit.file IR of
the same test, with no pass: what it costs just to read and write the
result. Job and floor runs alternate, so that a noisy machine slows both
alike; the table shows medians. Slope is the growth of time against the
instructions emitted, from the previous size of the same case.

Usage: run_pipeline.py [--zel-opt PATH] [--driver PATH] [--driver-arg ARG]
                       [--verify]
                       [--cases a,b] [--sizes 1e5,1e6] [--repeat K] [--seed S]
No figure is asserted: this measures, it does not test.
"""

import argparse
import glob
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
GEN = os.path.join(HERE, "gen_pipeline.py")


def timed(cmd, fresh=None):
    """Runs cmd; returns (wall seconds, peak RSS in bytes).

    The wall time is read with perf_counter around the child's whole life
    and the peak RSS from its rusage, so both are exact to the microsecond
    and the kilobyte; /usr/bin/time would round the time to 10 ms, which at
    the small sizes is a large part of a run and swings the slope."""
    if fresh:
        shutil.rmtree(fresh, ignore_errors=True)
    with tempfile.TemporaryFile("w+") as err:
        start = time.perf_counter()
        proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=err)
        _, status, usage = os.wait4(proc.pid, 0)
        secs = time.perf_counter() - start
        proc.returncode = os.waitstatus_to_exitcode(status)
        if proc.returncode != 0:
            err.seek(0)
            sys.exit("bench: command failed: %s\n%s" % (" ".join(cmd),
                                                       err.read()[-2000:]))
        # ru_maxrss is in kilobytes on Linux.
        return secs, usage.ru_maxrss * 1024


def count_instructions(paths):
    n = 0
    for path in paths:
        with open(path) as f:
            for line in f:
                s = line.strip()
                if s and not s.startswith((".", "#")) and not s.endswith(":"):
                    n += 1
    return n


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--zel-opt", default=os.path.join(HERE, "..", "build",
                                                      "bin", "zel-opt"))
    ap.add_argument("--driver", help="time this zel-gen instead of zel-opt")
    ap.add_argument("--driver-arg", action="append", default=[],
                    help="pass this argument to the driver too (repeatable)")
    ap.add_argument("--verify", action="store_true",
                    help="zel-opt verifies after every pass")
    ap.add_argument("--cases", default="loops,sequences,labels,bags,memories,"
                    "vregs,validation")
    ap.add_argument("--sizes", default="1e5,1e6")
    ap.add_argument("--repeat", type=int, default=3)
    ap.add_argument("--seed", type=int, default=0)
    args = ap.parse_args()
    zelopt = os.path.abspath(args.zel_opt)
    sizes = [int(float(s)) for s in args.sizes.split(",")]

    print("%-10s %9s %9s %9s %11s %8s %7s %9s" %
          ("case", "N", "seconds", "floor_s", "instr/s", "pipe/fl",
           "slope", "RSS/instr"))
    with tempfile.TemporaryDirectory() as tmp:
        for case in args.cases.split(","):
            prev = None
            for n in sizes:
                src = os.path.join(tmp, "in.mlir")
                out = os.path.join(tmp, "out.s")
                final = os.path.join(tmp, "final.mlir")
                with open(src, "w") as f:
                    subprocess.run([sys.executable, GEN, case, str(n)],
                                   stdout=f, check=True)
                rand = "zel-randomization-pipeline{seed=%d}" % args.seed
                gendir = os.path.join(tmp, "gen")
                if args.driver:
                    pipe = [os.path.abspath(args.driver), src, "-o", gendir,
                            "--seed", str(args.seed), "-j", "1"
                            ] + args.driver_arg
                else:
                    pipe = [zelopt, src, "--mlir-disable-threading",
                            "--verify-each=%s" % str(args.verify).lower(),
                            "--pass-pipeline=builtin.module(%s,"
                            "zel-emission-pipeline{path=%s})" % (rand, out),
                            "-o", os.devnull]
                subprocess.run([zelopt, src, "--mlir-disable-threading",
                                "--pass-pipeline=builtin.module(%s,"
                                "zel-insert-test-to-file-mapping{path=%s},"
                                "zel-simple-test-inliner)" % (rand, out),
                                "-o", final], check=True)
                floor = [zelopt, final, "--mlir-disable-threading",
                         "-o", os.devnull]
                pt, ft, rss = [], [], []
                for _ in range(args.repeat):
                    s, m = timed(pipe, gendir if args.driver else None)
                    pt.append(s)
                    rss.append(m)
                    ft.append(timed(floor)[0])
                outs = (sorted(glob.glob(os.path.join(gendir, "**", "*.s"),
                                         recursive=True))
                        if args.driver else [out])
                instr = count_instructions(outs)
                t = statistics.median(pt)
                fl = statistics.median(ft)
                slope = ""
                if prev and t > 0 and prev[1] > 0 and instr != prev[0]:
                    slope = "%.2f" % (math.log(t / prev[1]) /
                                      math.log(instr / prev[0]))
                prev = (instr, t)
                print("%-10s %9d %9.2f %9.2f %11.0f %8.2f %7s %9.0f" %
                      (case, instr, t, fl, instr / t if t else float("inf"),
                       t / fl if fl else float("inf"), slope,
                       statistics.median(rss) / max(instr, 1)), flush=True)


if __name__ == "__main__":
    main()
