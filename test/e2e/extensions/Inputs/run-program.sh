#!/usr/bin/env bash
# Generates one test program per seed (elaboration, inlining, register
# allocation, assembly printing), assembles it for the extensions in
# use, links it, runs it under qemu and prints its exit status.
#
#   run-program.sh ZEL_OPT INPUT OUTDIR SEED...
#
# For each seed, OUTDIR/SEED.s is the generated assembly and the line
# "seed SEED: exit status N" is printed.
set -euo pipefail
zel_opt=$1 input=$2 out=$3
shift 3
march=rv64imafd_zicsr_zifencei_zba_zbb_zbs
mkdir -p "$out"
for seed in "$@"; do
  file="$out/$seed.s"
  pipeline="builtin.module(zel-elaborate{seed=$seed},zel-inline-sequences,symbol-dce,"
  pipeline+="zel-insert-test-to-file-mapping{path=$file},"
  pipeline+="zel-simple-test-inliner,"
  pipeline+="emit.file(zel-linear-scan-register-allocation,zel-emit-isa-assembly))"
  "$zel_opt" "$input" --pass-pipeline="$pipeline" -o /dev/null
  riscv64-linux-gnu-as -march="$march" "$file" -o "$out/$seed.o"
  riscv64-linux-gnu-ld "$out/$seed.o" -o "$out/$seed"
  status=0
  qemu-riscv64 "$out/$seed" || status=$?
  echo "seed $seed: exit status $status"
done
