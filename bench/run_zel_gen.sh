#!/bin/sh
# Times zel-gen on N seeds of the bundled example with -j 1 and with -j J and
# prints wall-clock and CPU seconds of each and the speedup. The machine's load
# average is printed first: on a shared machine it bounds what -j can gain.
#
# Usage: bench/run_zel_gen.sh [path/to/zel-gen] [N] [J]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
zelgen=${1:-$here/../build/bin/zel-gen}
n=${2:-1000}
jobs=${3:-8}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), cores: $(nproc)"
printf '%6s %6s %9s %9s\n' seeds jobs wall_s cpu_s
for j in 1 "$jobs"; do
  /usr/bin/time -f '%e %U %S' -o "$tmp/time" \
    "$zelgen" "$here/../examples/hart-sum.mlir" -o "$tmp/out-$j" \
    --seeds "0..$((n - 1))" -j "$j" > /dev/null
  read -r wall user sys < "$tmp/time"
  printf '%6s %6s %9s %9.2f\n' "$n" "$j" "$wall" "$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')"
  echo "$wall" > "$tmp/wall-$j"
done
diff -r "$tmp/out-1" "$tmp/out-$jobs" > /dev/null || { echo "outputs differ" >&2; exit 1; }
awk -v a="$(cat "$tmp/wall-1")" -v b="$(cat "$tmp/wall-$jobs")" \
  'BEGIN { printf "speedup: %.2f\n", a / b }'
