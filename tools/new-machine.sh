#!/usr/bin/env bash
# Runs the README's first block as a new user runs it on a new machine:
#
#   bash tools/new-machine.sh          # makes the machine if need be, runs the block
#   bash tools/new-machine.sh --make   # only makes the machine (CI starts this early)
#
# The machine is a minimal Debian 12 system, made with
# `debootstrap --variant=minbase bookworm` from the archive that the host's
# apt sources name for bookworm, with nothing of this project's
# prerequisites in it. Its prerequisites line, run command and test command
# are read from the committed README.md, not written here, so that what CI
# runs is what a reader pastes. Each runs as written, through sh, as root,
# with no standard input, in a clone of the committed tree under a path with
# a space, in a copy of the machine that is thrown away afterwards. The
# copy's apt answers yes by itself and debconf asks nothing, where a reader
# at a terminal answers them, and its package lists are fetched first, as a
# machine installed today has them.
#
# The run command must end with the demonstration's bytes, and the test
# command must end well, every test passed or reported as not run (a group
# that configuring reports NOT tested, a test that ctest reports skipped).
#
# Needs root, debootstrap and unshare. The machine is made once and kept in
# ${VALUE_EXCHANGE_NEW_MACHINE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/value-exchange}/new-machine-<hash>,
# the hash being that of its recipe below; removing the folder removes it.
# Making it writes its progress to standard error.
set -euo pipefail

self=$(realpath "$0")
die() {
  echo "new-machine: $*" >&2
  exit 1
}

# Inside namespaces of its own (the script calls itself there), so that the
# mounts end with the run and no process of the run outlives it:
# --inside <root> <log> <command>... runs the command in the root as root,
# with no input and the environment of a root login, copying its output to
# the log, and exits with the command's status.
if [[ ${1:-} == --inside ]]; then
  root=$2 log=$3
  shift 3
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount -t sysfs sysfs "$root/sys"
  set +e
  chroot "$root" /usr/bin/env -i HOME=/root LOGNAME=root USER=root \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    SHELL=/bin/bash DEBIAN_FRONTEND=noninteractive "$@" </dev/null 2>&1 |
    tee "$log"
  exit "${PIPESTATUS[0]}"
fi

make_only=0
if [[ ${1:-} == --make ]]; then
  make_only=1
  shift
fi
(($# == 0)) || die "usage: bash tools/new-machine.sh [--make]"
((EUID == 0)) || die "making and entering the new machine needs root"

# The recipe: what goes into the cache, and the code that makes it. The
# archive's address is left out: any mirror of it gives the same machine.
suite=bookworm
variant=minbase
make_machine() {
  debootstrap --variant="$variant" "$suite" "$1/root" "$mirror"
}
recipe() {
  declare -p suite variant
  declare -f make_machine
}

cache=${VALUE_EXCHANGE_NEW_MACHINE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/value-exchange}
key=$(recipe | sha256sum | cut -c1-16)
machine=$cache/new-machine-$key
mkdir -p "$cache"
# One run makes the folder; others wait for it.
exec {lock}>"$cache/new-machine.lock"
flock "$lock"
if [[ ! -e $machine/ready ]]; then
  mirror=$(bash "$(dirname "$self")/debian-archive.sh" "$suite")
  start=$SECONDS
  partial=$machine.partial
  echo "new-machine: making $suite ($variant) in $machine from $mirror" >&2
  rm -rf "$partial"
  mkdir -p "$partial"
  make_machine "$partial" >&2
  touch "$partial/ready"
  mv "$partial" "$machine"
  echo "new-machine: made in $((SECONDS - start))s," \
    "$(du -sh "$machine" | cut -f1)" >&2
fi
exec {lock}>&-
((make_only == 0)) || exit 0

checkout=$(git -C "$(dirname "$self")" rev-parse --show-toplevel)
# The clone holds what is committed; say so when the work tree holds more.
if [[ -n $(git -C "$checkout" status --porcelain) ]]; then
  echo "new-machine: warning: uncommitted changes in $checkout are not run" >&2
fi

run=$(mktemp -d "${TMPDIR:-/tmp}/new-machine.XXXXXX")
trap 'rm -rf "$run"' EXIT
echo "new-machine: copying the machine to $run"
cp -a "$machine/root" "$run/root"
root=$run/root
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
echo 'APT::Get::Assume-Yes "true";' >"$root/etc/apt/apt.conf.d/90new-machine"
work="/root/new machine/value-exchange"
git clone -q "$checkout" "$root$work"

# The README's first block: the fenced sh blocks before its first section,
# one command each.
mapfile -t commands < <(awk '
  /^## / { exit }
  /^```/ { if (fence) fence = 0; else if ($0 == "```sh") fence = 1; next }
  fence { print }
' "$root$work/README.md")
((${#commands[@]} == 3)) ||
  die "README.md's first block has ${#commands[@]} commands, not the" \
    "prerequisites line, the run command and the test command"
names=("the prerequisites line" "the run command" "the test command")

# in_machine <log> <command>...: runs the command in the copy, from the clone.
in_machine() {
  local log=$1
  shift
  # shellcheck disable=SC2016 # the inner shell expands them
  unshare --mount --pid --fork --propagation private \
    bash "$self" --inside "$root" "$log" sh -c 'cd "$1" && shift && exec "$@"' \
    sh "$work" "$@"
}

# Each step says how long the run has taken so far.
step() { echo "new-machine: $1 (at ${SECONDS}s)"; }
step "fetching the package lists"
in_machine "$run/update.log" apt-get -q update
for i in "${!commands[@]}"; do
  step "${names[i]}: ${commands[i]}"
  status=0
  in_machine "$run/$i.log" sh -c "${commands[i]}" || status=$?
  ((status == 0)) || die "${names[i]} ended with status $status:" \
    "${commands[i]}"
done

# The run command ends with the program's output.
expected=$root$work/tests/data/demonstration.txt
size=$(stat -c %s "$expected")
tail -c "$size" "$run/1.log" | cmp -s - "$expected" ||
  die "the run command's output does not end with" \
    "tests/data/demonstration.txt's $size bytes"

# The test command ran tests, and every one passed or did not run.
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+$' \
  "$run/2.log" | tail -n 1) || true
[[ $summary =~ ^100%\ tests\ passed,\ 0\ tests\ failed\ out\ of\ [1-9] ]] ||
  die "the test command's tests did not all pass: ${summary:-no summary}"
step "done"
echo "new-machine: the run command printed the demonstration's $size bytes"
echo "new-machine: the test command: $summary"
mapfile -t not_run < <(grep -E ': NOT tested, |\(Skipped\)$' "$run/2.log" |
  sed 's/^-- *//; s/^[[:space:]]*//')
if ((${#not_run[@]})); then
  echo "new-machine: not run on this machine:"
  printf '  %s\n' "${not_run[@]}"
fi
