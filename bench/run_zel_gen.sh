#!/bin/sh
# Times zel-gen on N seeds of the bundled example with -j 1 and with -j J,
# best of R runs each, and prints wall-clock and CPU seconds and the speedup.
# The load average is printed first: on a shared machine it bounds what -j can
# gain. As a reference for that bound, the same seeds also run as J separate
# single-job processes, one shard each, at the same time ("J x -j 1"). The
# outputs of the two settings are compared byte for byte.
#
# Usage: bench/run_zel_gen.sh [path/to/zel-gen] [N] [J] [R]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
zelgen=${1:-$here/../build/bin/zel-gen}
n=${2:-1000}
jobs=${3:-8}
runs=${4:-3}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), cores: $(nproc)"
printf '%6s %6s %9s %9s\n' seeds jobs wall_s cpu_s
for j in 1 "$jobs"; do
  best=
  for r in $(seq "$runs"); do
    rm -rf "$tmp/out-$j"
    /usr/bin/time -f '%e %U %S' -o "$tmp/time" \
      "$zelgen" "$here/../examples/hart-sum.mlir" -o "$tmp/out-$j" \
      --seeds "0..$((n - 1))" -j "$j" > /dev/null
    read -r wall user sys < "$tmp/time"
    if [ -z "$best" ] || awk -v a="$wall" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$wall
      cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')
    fi
  done
  printf '%6s %6s %9s %9.2f\n' "$n" "$j" "$best" "$cpu"
  echo "$best" > "$tmp/wall-$j"
done
best=
for r in $(seq "$runs"); do
  rm -rf "$tmp/shards"
  start=$(date +%s.%N)
  for i in $(seq 0 $((jobs - 1))); do
    "$zelgen" "$here/../examples/hart-sum.mlir" -o "$tmp/shards/$i" \
      --seeds "0..$((n - 1))" --shard "$i/$jobs" -j 1 > /dev/null &
  done
  wait
  wall=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
  if [ -z "$best" ] || awk -v a="$wall" -v b="$best" 'BEGIN { exit !(a < b) }'; then
    best=$wall
  fi
done
printf '%6s %6s %9s\n' "$n" "${jobs}x1" "$best"
echo "$best" > "$tmp/wall-shards"
diff -r "$tmp/out-1" "$tmp/out-$jobs" > /dev/null || { echo "outputs differ" >&2; exit 1; }
awk -v a="$(cat "$tmp/wall-1")" -v b="$(cat "$tmp/wall-$jobs")" \
  -v c="$(cat "$tmp/wall-shards")" \
  'BEGIN { printf "speedup: %.2f (separate processes: %.2f)\n", a / b, a / c }'
