#!/usr/bin/env bash
# Measures where each argument of GetValues and PrintValues travels on every
# platform below, in a real call under the platform's debugger, and writes
# web/travel/<platform>.json and docs/travel.md from what it found.
#
#   travel/run.sh [--check] [platform...]
#
# With --check it writes into a temporary folder instead and fails when a
# value moved: when what a routine reads (each parameter's location, its form,
# the value's own bytes and an extension around them) differs from the
# committed files, as compare.py compares them. The tools' versions and the
# bytes left as they were around a value stay in the files, uncompared. It
# also fails when docs/travel.md is not what the committed files make.
#
# Each platform is built with its preset in build/travel/<platform>, with the
# measuring caller (caller.c) added. Measuring a platform may take
# TRAVEL_TIMEOUT seconds (300 unless set); a hung emulator or debugger fails
# the run then.
# 32-bit Windows needs 32-bit wine, which tools/wine32.sh provides:
#
#   bash tools/wine32.sh bash travel/run.sh [--check] [platform...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(dirname "$here")"

# One row a platform, from the configure presets that carry travel data
# ("vendor": {"value-exchange/travel": {...}}): the name its files take, the
# preset that builds it, how it is measured, and the name of its calling
# convention.
mapfile -t platforms < <(python3 - "$source_dir/CMakePresets.json" <<'PY'
import json, sys
for preset in json.load(open(sys.argv[1]))["configurePresets"]:
    travel = preset.get("vendor", {}).get("value-exchange/travel")
    if travel:
        print("|".join((travel["platform"], preset["name"], travel["method"],
                        travel["convention"])))
PY
)

check=0
if [[ ${1:-} == --check ]]; then
  check=1
  shift
fi
wanted=("$@")

# What the caller prints, which shows which of two places a routine read.
scratch="$(mktemp -d)"
trap '[[ -n ${TRAVEL_KEEP:-} ]] || rm -rf "$scratch"' EXIT
# The caller is started in the scratch folder, with this file's bare name as
# its argument, so that no path passes through a debugger's command line.
export TRAVEL_STDOUT="$scratch/stdout.txt"
if ((check)); then
  out="$scratch/out"
  mkdir -p "$out/web/travel" "$out/docs"
  cp "$source_dir"/web/travel/*.json "$out/web/travel/"
  cp -R "$source_dir/web/travel/callers" "$out/web/travel/"
else
  out="$source_dir"
  mkdir -p "$out/web/travel" "$out/docs"
fi

timeout=${TRAVEL_TIMEOUT:-300}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Configures the preset with the caller added and builds the targets given.
build() {
  local preset=$1 binary=$2
  shift 2
  cmake --preset "$preset" -S "$source_dir" -B "$binary" \
    -DVALUE_EXCHANGE_BUILD_TESTS=OFF \
    "-DCMAKE_PROJECT_value_exchange_INCLUDE=$here/caller.cmake" >/dev/null
  cmake --build "$binary" -j2 --target "$@" >/dev/null
}

# gdb on the caller, with the environment measure.py reads; the arguments
# after the program are gdb's own.
measure() {
  local debugger=$1 program=$2
  shift 2
  TRAVEL_DEBUGGER="$debugger" timeout -k 10 "$timeout" "$debugger" -nx \
    -batch -q "$@" -x "$here/measure.py" "$program" >/dev/null
}

measure_gdb() {
  local binary=$1 program
  build "$preset" "$binary" travel_caller
  program="$(head -n 1 "$binary/travel_caller.txt")"
  (cd "$scratch" && TRAVEL_RUNNER="" TRAVEL_START=run measure gdb "$program")
}

# A program and its version, as measured_with gives it.
version() {
  echo "$(basename "$1") $("$1" --version | grep -oE '[0-9]+\.[0-9]+' | head -n 1)"
}

# Builds the caller, and reads its path into program and the preset's
# emulator into emulator.
caller_and_emulator() {
  build "$preset" "$1" travel_caller
  mapfile -t emulator <"$1/travel_caller.txt"
  program="${emulator[0]}"
  emulator=("${emulator[@]:1}")
}

# remote <runner> [<gdb argument>...] -- <command>...: starts the command in
# the scratch folder, where it runs the caller and waits for gdb on $port,
# measures through it, and waits for it to end.
remote() {
  local runner=$1 gdb_args=() pid status=0
  shift
  while [[ $1 != -- ]]; do
    gdb_args+=("$1")
    shift
  done
  shift
  (cd "$scratch" && exec "$@") >/dev/null 2>&1 &
  pid=$!
  TRAVEL_RUNNER="$runner" TRAVEL_START=continue measure gdb-multiarch \
    "$program" "${gdb_args[@]}" -ex "target remote 127.0.0.1:$port" ||
    status=$?
  if ((status)); then
    kill "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || true
  return "$status"
}

measure_qemu() {
  local program emulator port
  caller_and_emulator "$1"
  port="$(free_port)"
  remote "$(version "${emulator[-1]}")" -- \
    "${emulator[@]}" -g "$port" "$program" stdout.txt
}

measure_wine() {
  local binary=$1 program emulator port
  caller_and_emulator "$binary"
  # winedbg takes the program as a command line of its own: a copy in the
  # scratch folder starts by its bare name, and no path passes through one.
  cp "$program" "$scratch/travel_caller.exe"
  port="$(free_port)"
  # wine takes a while to start; gdb retries the connection meanwhile.
  remote "$(version "${emulator[-1]}")" -ex "set tcp connect-timeout 300" -- \
    env WINEPREFIX="$binary/wine" WINEDEBUG=-all "${emulator[@]}" winedbg.exe \
    --gdb --port "$port" --no-start travel_caller.exe stdout.txt
}

# 32-bit wine that runs under qemu-i386 (tools/wine32.sh on a kernel without
# i386 support): winedbg cannot debug there, because the wine server attaches
# to the debugged program with ptrace, which qemu-user does not provide.
# qemu-i386's own gdb stub stops the wine process instead, which runs the
# program in itself.
measure_wine_qemu() {
  local binary=$1 program emulator wine wineserver qemu port status=0
  caller_and_emulator "$binary"
  wine="${emulator[-1]:-}"
  if [[ -z $wine ]]; then
    echo "travel: $platform needs 32-bit wine: run bash tools/wine32.sh bash travel/run.sh" >&2
    return 1
  fi
  wineserver="$(dirname "$wine")/wineserver32"
  if [[ -n ${QEMU_LD_PREFIX:-} ]]; then
    qemu="$(dirname "$QEMU_LD_PREFIX")/qemu-i386"
  else
    qemu="qemu-i386"
  fi
  cp "$program" "$scratch/travel_caller.exe"
  export WINEPREFIX="$binary/wine" WINEDEBUG=-all
  # The server stays for the run, and the prefix is made before the stub
  # waits, so that no other wine process starts under it.
  sh "$source_dir/tools/start-wine.sh" "$wineserver" "$wine"
  port="$(free_port)"
  # wine executes itself again at its start, and the new process would run
  # without the stub; WINELOADERNOEXEC keeps it in the first. The program is
  # not yet loaded when gdb connects: its code is read from the file.
  TRAVEL_NOTE="winedbg cannot debug under qemu-i386: the wine server attaches to the program with ptrace, which qemu-user does not provide. gdb-multiarch stops the wine process, which runs the program in itself, through qemu-i386's gdb stub instead." \
    remote "$(version "$wine"), $(version "$qemu")" \
    -ex "set sysroot ${QEMU_LD_PREFIX:-/}" -ex "set auto-solib-add off" \
    -ex "set trust-readonly-sections on" -- \
    env WINELOADERNOEXEC=1 "$qemu" -g "$port" "$wine" travel_caller.exe \
    stdout.txt || status=$?
  "$wineserver" -k 2>/dev/null || true
  unset WINEPREFIX WINEDEBUG
  return "$status"
}

measure_wasm() {
  local binary=$1
  build "$preset" "$binary" travel_caller value_exchange
  timeout -k 10 "$timeout" python3 "$here/wasm.py" \
    "$(head -n 1 "$binary/travel_library.txt")" \
    "$(head -n 1 "$binary/travel_caller.txt")"
}

for row in "${platforms[@]}"; do
  IFS='|' read -r platform preset method convention <<<"$row"
  if ((${#wanted[@]})) && [[ " ${wanted[*]} " != *" $platform "* ]]; then
    continue
  fi
  started=$SECONDS
  export TRAVEL_PLATFORM="$platform" TRAVEL_CONVENTION="$convention"
  export TRAVEL_OUTPUT="$out/web/travel/$platform.json"
  rm -f "$TRAVEL_OUTPUT" "$TRAVEL_STDOUT"
  "measure_$method" "$source_dir/build/travel/$platform"
  if [[ ! -s $TRAVEL_OUTPUT ]]; then
    echo "travel: $platform could not be measured" >&2
    exit 1
  fi
  echo "travel: $platform measured in $((SECONDS - started))s"
done

if ((check)); then
  status=0
  python3 "$here/compare.py" "$source_dir/web/travel" "$out/web/travel" ||
    status=1
  # The tables, and the page's list, made from the committed files.
  mkdir -p "$scratch/committed/web/travel" "$scratch/committed/docs"
  cp "$source_dir"/web/travel/*.json "$scratch/committed/web/travel/"
  cp -R "$source_dir/web/travel/callers" "$scratch/committed/web/travel/"
  python3 "$here/tables.py" "$scratch/committed/web/travel" \
    "$scratch/committed/docs/travel.md"
  for file in web/travel/index.json docs/travel.md; do
    if ! diff -u "$source_dir/$file" "$scratch/committed/$file"; then
      echo "travel: $file is not what web/travel/*.json make" >&2
      status=1
    fi
  done
  exit "$status"
fi

python3 "$here/tables.py" "$out/web/travel" "$out/docs/travel.md"
