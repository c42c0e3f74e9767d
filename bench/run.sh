#!/usr/bin/env bash
# Measures one whole run of value-exchange against bench/plain.c, a C program
# doing the same I/O with printf and getchar, linked the ordinary dynamic way:
# instructions executed (callgrind), peak resident memory (GNU time), and the
# program's reads and writes with pipes on both sides (strace). Builds the
# release preset first.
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
if [[ ! -x $program || ! -x $plain ]]; then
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

if ! cmp -s <("$program" </dev/null) <("$plain" </dev/null); then
  echo "bench: the two programs' outputs differ" >&2
  exit 1
fi

read -r writes written < <(transfers 'write(1,')
read -r reads read_bytes < <(transfers 'read(0,')

ir_program=$(instructions "$program")
ir_plain=$(instructions "$plain")
rss_program=$(peak_kib "$program")
rss_plain=$(peak_kib "$plain")

printf '%-22s %14s %14s %8s %8s\n' measure value-exchange plain-c ratio target
# The numbers' conversion brings about 100 KiB of tables, which the kernel
# maps in as they are read: the memory target leaves room for them.
target_instructions=0.50
target_memory=0.60
printf '%-22s %14s %14s %8s %8s\n' instructions "$ir_program" "$ir_plain" \
  "$(ratio "$ir_program" "$ir_plain")" $target_instructions
printf '%-22s %14s %14s %8s %8s\n' "peak memory (KiB)" "$rss_program" \
  "$rss_plain" "$(ratio "$rss_program" "$rss_plain")" $target_memory
printf '%-22s %14s\n' "writes to stdout" "$writes ($written bytes)" \
  "reads of stdin" "$reads ($read_bytes bytes)"

awk -v i="$(ratio "$ir_program" "$ir_plain")" \
  -v m="$(ratio "$rss_program" "$rss_plain")" \
  -v ti=$target_instructions -v tm=$target_memory \
  'BEGIN { exit !(i <= ti && m <= tm) }' || {
  echo "bench: over target" >&2
  exit 1
}
if [[ "$writes $written $reads $read_bytes" != "1 221 1 1" ]]; then
  echo "bench: want one write of 221 bytes and one read of 1 byte" >&2
  exit 1
fi
