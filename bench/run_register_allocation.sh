#!/bin/sh
# Times register allocation on generated text segments and prints, per N
# (instructions in the segment), the wall-clock time and the peak resident
# memory of zel-opt running the pass, the time of the pass alone (from
# -mlir-timing), and time and memory of the floor: zel-opt parsing and
# printing the allocated output without any pass.
#
# Usage: bench/run_register_allocation.sh [path/to/zel-opt] [N ...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
zelopt=${1:-$here/../build/bin/zel-opt}
[ $# -gt 0 ] && shift
sizes=${*:-10000 100000 1000000}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# seconds and peak MiB of one /usr/bin/time -v report
measure() {
  secs=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$1" |
         awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
  kib=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$1")
  printf '%10s %10.1f' "$secs" "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')"
}

printf '%9s %9s %9s %10s %10s %10s %10s %10s\n' N vregs ops seconds peak_MiB \
  pass_s floor_s floor_MiB
for n in $sizes; do
  python3 "$here/gen_register_allocation.py" "$n" > "$tmp/in.mlir"
  /usr/bin/time -v "$zelopt" "$tmp/in.mlir" -o "$tmp/out.mlir" \
    --pass-pipeline="builtin.module(emit.file(zel-linear-scan-register-allocation))" \
    -mlir-timing 2> "$tmp/time"
  if grep -q 'zel.virtual_reg' "$tmp/out.mlir"; then
    echo "N=$n: virtual registers left after allocation" >&2
    exit 1
  fi
  /usr/bin/time -v "$zelopt" "$tmp/out.mlir" -o "$tmp/floor.mlir" 2> "$tmp/floor"
  vregs=$(grep -c 'zel.virtual_reg' "$tmp/in.mlir" || true)
  ops=$(grep -c '^ *[%a-z]' "$tmp/in.mlir" || true)
  printf '%9s %9s %9s ' "$n" "$vregs" "$ops"
  measure "$tmp/time"
  pass=$(awk '/LinearScanRegisterAllocationPass/ { print $1; exit }' "$tmp/time")
  printf ' %10s ' "$pass"
  measure "$tmp/floor"
  printf '\n'
done
