#!/usr/bin/env bash
# Measures one whole run of value-exchange against C programs doing the same
# I/O (bench/CMakeLists.txt says how each is built): instructions executed
# (callgrind), peak resident memory (GNU time), and the program's reads and
# writes with pipes on both sides (strace). Builds the release preset first.
#
#   printf floor  the blocks printed from ready-made text, built as the
#                 release program is: only the exact conversion of two
#                 numbers separates the two
#   write floor   one write of the same bytes: this C library's own limit
#   plain C       printf and getchar, linked the ordinary dynamic way
#
# usage: bench/run.sh [build-dir]     (default: build/release)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
runs=${BENCH_RUNS:-5}

for tool in valgrind /usr/bin/time strace; do
  command -v "$tool" >/dev/null || {
    echo "bench: $tool is needed (Debian: apt-get install valgrind time strace)" >&2
    exit 2
  }
done

if [[ $# -eq 0 ]]; then
  (cd "$root" && cmake --workflow --preset release >/dev/null)
fi
program=$build/value-exchange
plain=$build/bench/value-exchange-plain
floor_printf=$build/bench/value-exchange-floor-printf
floor_write=$build/bench/value-exchange-floor-write
if [[ ! -x $program || ! -x $plain || ! -x $floor_printf || ! -x $floor_write ]]; then
  echo "bench: no release build in $build (run: cmake --workflow --preset release)" >&2
  exit 2
fi
if grep -q '^VALUE_EXCHANGE_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "bench: $build is built with sanitizers; measure a release build" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Instructions: callgrind counts them exactly, so one run each suffices.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" \
    "$1" </dev/null >"$work/out" 2>/dev/null
  awk '/^summary:/ { print $2 }' "$work/cg.out"
}

# Peak resident set in KiB: the smallest of several runs, to drop noise.
peak_kib() {
  local best='' kib
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f '%M' -o "$work/time" "$1" </dev/null >"$work/out"
    kib=$(tail -n 1 "$work/time")
    if [[ -z $best || $kib -lt $best ]]; then best=$kib; fi
  done
  echo "$best"
}

# The program's reads of its input and writes of its output, each as
# "calls bytes", with a line and more after it in the input pipe.
transfers() {
  printf '\nrest\n' | strace -o "$work/strace" -e trace=read,write "$program" |
    cat >/dev/null
  awk -v call="$1" 'index($0, call) == 1 { n++; bytes += $NF }
    END { print n + 0, bytes + 0 }' "$work/strace"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

for other in "$plain" "$floor_printf" "$floor_write"; do
  if ! cmp -s <("$program" </dev/null) <("$other" </dev/null); then
    echo "bench: the outputs of value-exchange and $other differ" >&2
    exit 1
  fi
done

read -r writes written < <(transfers 'write(1,')
read -r reads read_bytes < <(transfers 'read(0,')

ir_program=$(instructions "$program")
rss_program=$(peak_kib "$program")
status=0
printf '%-30s %12s %10s %20s %20s\n' "" instructions "peak KiB" \
  "instructions ratio" "memory ratio"
printf '%-30s %12s %10s\n' value-exchange "$ir_program" "$rss_program"
# compare <name> <program> <instructions target> <memory target>: a row of
# value-exchange against the program; a target of - sets none.
compare() {
  local name=$1 other=$2 target_ir=$3 target_rss=$4 ir rss ir_ratio rss_ratio
  ir=$(instructions "$other")
  rss=$(peak_kib "$other")
  ir_ratio=$(ratio "$ir_program" "$ir")
  rss_ratio=$(ratio "$rss_program" "$rss")
  if [[ $target_ir != - ]]; then
    if ! awk -v i="$ir_ratio" -v m="$rss_ratio" -v ti="$target_ir" \
      -v tm="$target_rss" 'BEGIN { exit !(i <= ti && m <= tm) }'; then
      echo "bench: over target against the $name" >&2
      status=1
    fi
    ir_ratio="$ir_ratio (<= $target_ir)"
    rss_ratio="$rss_ratio (<= $target_rss)"
  fi
  printf '%-30s %12s %10s %20s %20s\n' "$name" "$ir" "$rss" "$ir_ratio" \
    "$rss_ratio"
}
compare "printf floor" "$floor_printf" 1.03 1.05
compare "write floor (C library)" "$floor_write" - -
compare "plain C, dynamic" "$plain" 0.50 0.60
printf '%-30s %s\n' "writes to stdout" "$writes ($written bytes)" \
  "reads of stdin" "$reads ($read_bytes bytes)"

size=$(wc -c <"$root/tests/data/demonstration.txt")
if [[ "$writes $written $reads $read_bytes" != "1 $size 1 1" ]]; then
  echo "bench: want one write of the whole output ($size bytes) and one read of 1 byte" >&2
  exit 1
fi
exit "$status"
