#!/bin/sh
# Times the elaboration pass on generated inputs and prints, per case and N,
# the wall-clock time and the peak resident memory of zel-opt.
#
# Usage: bench/run_elaboration.sh [path/to/zel-opt] [N ...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
zelopt=${1:-$here/../build/bin/zel-opt}
[ $# -gt 0 ] && shift
sizes=${*:-10000 100000 1000000}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

printf '%-10s %9s %10s %10s %12s\n' case N ops_out seconds peak_MiB
for case in loops constants symbolic random; do
  for n in $sizes; do
    python3 "$here/gen_elaboration.py" "$case" "$n" > "$tmp/in.mlir"
    /usr/bin/time -v "$zelopt" --allow-unregistered-dialect --zel-elaborate \
      --mlir-print-op-generic "$tmp/in.mlir" -o "$tmp/out.mlir" 2> "$tmp/time"
    ops=$(grep -c '"' "$tmp/out.mlir" || true)
    secs=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$tmp/time" |
           awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
    kib=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$tmp/time")
    printf '%-10s %9s %10s %10s %12.1f\n' "$case" "$n" "$ops" "$secs" \
      "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')"
  done
done
