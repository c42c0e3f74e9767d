#!/usr/bin/env bash
# Runs a command where 32-bit wine works, with VALUE_EXCHANGE_WINE32 naming
# the 32-bit wine loader (the windows-x86 preset's emulator):
#
#   bash tools/wine32.sh cmake --workflow --preset windows-x86
#
# A host that runs i386 programs and has Debian's wine32 needs nothing more:
# its /usr/lib/wine/wine is used. Elsewhere, as on kernels built without i386
# support, the command runs in its own user, mount and PID namespaces, whose
# private binfmt_misc runs i386 programs under a static qemu-i386 with
# QEMU_LD_PREFIX pointing at an i386 Debian root with wine. Nothing is mounted
# or registered outside them, and all of it ends with the command. That needs
# root and Linux 6.7 or newer (binfmt_misc in a user namespace).
#
# Both come from the Debian archive that the host's apt sources use for
# bookworm (tools/debian-archive.sh; a local mirror's too), the emulator
# through tools/fetch-qemu.sh. Making them writes its progress to standard
# error only, so that the command's standard output is its own.
# CONTRIBUTING.md ("32-bit wine") says how, and what it costs.
#
# The root and the emulator are made once and kept in
# ${VALUE_EXCHANGE_WINE32_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/value-exchange}/wine32-<hash>,
# the hash being that of their recipe below; a changed recipe makes a new
# folder, and removing the folder removes all of it.
set -euo pipefail

self=$(realpath "$0")
tools=$(dirname "$self")
die() {
  echo "wine32: $*" >&2
  exit 1
}

# The i386 ELF header that binfmt_misc hands to qemu-i386 (as qemu's own
# qemu-binfmt-conf.sh matches it).
i386_magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
i386_mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

# Inside the namespaces (the script calls itself there): register qemu-i386
# and run the command as a child, so that this shell, as PID 1, reaps the
# processes the command leaves behind (a detached wineserver).
if [[ ${1:-} == --inside ]]; then
  env_dir=$2
  shift 2
  mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
  # P keeps the program's argv[0]; F opens the emulator now, so that it
  # needs no path inside a chroot.
  printf ':value-exchange-i386:M::%s:%s:%s:PF' "$i386_magic" "$i386_mask" \
    "$env_dir/qemu-i386" >/proc/sys/fs/binfmt_misc/register
  # A wine that finds no server for its prefix starts the wineserver beside
  # its loader: in Debian's root a shell script, which the host's shell would
  # run, starting the host's own (64-bit) wineserver if any, under which
  # 32-bit wine cannot even load kernel32.dll. Here it is the root's 32-bit
  # server itself, so that wine runs in any prefix, a new one included.
  server=$env_dir/root/usr/lib/wine/wineserver
  if [[ -f ${server}32 ]]; then
    mount --bind "${server}32" "$server"
  fi
  "$@"
  exit
fi

(($# > 0)) || die "usage: bash tools/wine32.sh <command> [<argument>...]"

# A working 32-bit wine: the one already chosen (as inside this script's
# namespaces), else the host's own.
wine=${VALUE_EXCHANGE_WINE32:-/usr/lib/wine/wine}
if [[ -x $wine ]] && "$wine" --version >/dev/null 2>&1; then
  export VALUE_EXCHANGE_WINE32=$wine
  exec "$@"
fi

# The recipe: what goes into the cache, and the code that makes it.
suite=bookworm
# Bookworm's own qemu 7.2 is far too slow for wine, and crashes in wineboot.
qemu_major=10
wine_packages=(wine wine32)

# make_root <folder>: an i386 Debian root with wine in <folder>/root. The
# first stage runs on the host; the second stage and apt run in the root,
# under qemu-i386, in the namespaces. container=lxc tells debootstrap not to
# make device nodes there (the first stage made them).
make_root() {
  local dir=$1 root=$1/root
  debootstrap --arch=i386 --variant=minbase --foreign "$suite" "$root" "$mirror"
  in_namespaces "$dir" env container=lxc chroot "$root" \
    /debootstrap/debootstrap --second-stage
  # The variables are the inner shell's.
  # shellcheck disable=SC2016
  in_namespaces "$dir" env DEBIAN_FRONTEND=noninteractive chroot "$root" \
    sh -c 'mount -t proc proc /proc &&
      apt-get -q update &&
      apt-get -q install -y --no-install-recommends "$@" &&
      apt-get clean; status=$?; umount /proc; exit $status' \
    sh "${wine_packages[@]}"
}

# in_namespaces <folder> <command>...: runs the command as root in new user,
# mount and PID namespaces, with the ids 0-65535 mapped to the same ids
# outside (apt and dpkg switch users) and qemu-i386 of <folder> registered.
in_namespaces() {
  local dir=$1 gate
  shift
  gate=$(mktemp -u "${TMPDIR:-/tmp}/wine32-gate.XXXXXX")
  mkfifo "$gate"
  # The ids can be mapped only once unshare has made the user namespace;
  # until then the child waits on the gate.
  # The variables are the inner shell's.
  # shellcheck disable=SC2016
  unshare --user --mount --pid --fork --mount-proc --propagation private \
    bash -c 'read -r _ <"$0" && exec "$@"' "$gate" \
    bash "$self" --inside "$dir" "$@" &
  local pid=$! status=0
  local outside
  outside=$(readlink /proc/self/ns/user)
  while [[ $(readlink "/proc/$pid/ns/user") == "$outside" ]]; do
    sleep 0.05
  done
  if ! { echo '0 0 65536' >"/proc/$pid/uid_map" &&
    echo '0 0 65536' >"/proc/$pid/gid_map"; }; then
    kill "$pid" 2>/dev/null || true
    rm -f "$gate"
    die "cannot map the ids of the new user namespace"
  fi
  echo go >"$gate"
  rm -f "$gate"
  wait "$pid" || status=$?
  return "$status"
}

# The archive's address is left out of the recipe: any mirror of it gives the
# same root. The emulator's fetcher is in it.
recipe() {
  declare -p suite qemu_major wine_packages
  declare -f make_root
  cat "$tools/fetch-qemu.sh"
}

# known_noise: passes the making's messages on, less the two that a root
# without /sys and /dev/pts always gives and that change nothing: debootstrap
# failing to mount sysfs (and where its log is), and apt's terminal log.
known_noise() {
  local line sysfs=0
  while IFS= read -r line; do
    if [[ $line == "W: Failure trying to run: "*"mount -t sysfs sysfs /sys" ]]; then
      sysfs=1
    elif ((sysfs)) && [[ $line == "W: See "*" for details"* ]]; then
      sysfs=0
    elif [[ $line != "E: Can not write log (Is /dev/pts mounted?)"* ]]; then
      sysfs=0
      printf '%s\n' "$line"
    fi
  done
}

((EUID == 0)) || die "32-bit wine is missing; making it needs root"
IFS=.- read -r major minor _ < <(uname -r)
if ((major < 6 || (major == 6 && minor < 7))); then
  die "32-bit wine is missing, and this kernel ($(uname -r)) has no" \
    "binfmt_misc in user namespaces (Linux 6.7) to run it under qemu-i386"
fi

cache=${VALUE_EXCHANGE_WINE32_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/value-exchange}
key=$(recipe | sha256sum | cut -c1-16)
env_dir=$cache/wine32-$key
mkdir -p "$cache"
# One run makes the folder; others wait for it.
exec {lock}>"$cache/wine32.lock"
flock "$lock"
if [[ ! -e $env_dir/ready ]]; then
  mirror=$(bash "$tools/debian-archive.sh" "$suite") ||
    die "32-bit wine is missing, and making it needs a Debian archive"
  start=$SECONDS
  partial=$env_dir.partial
  {
    echo "wine32: making 32-bit wine in $env_dir from $mirror" \
      "(several minutes, about 1 GB)"
    rm -rf "$partial"
    mkdir -p "$partial"
    qemu=$(bash "$tools/fetch-qemu.sh" qemu-i386 "$qemu_major")
    cp "$qemu" "$partial/qemu-i386"
    make_root "$partial"
  } 2>&1 | known_noise >&2
  touch "$partial/ready"
  mv "$partial" "$env_dir"
  echo "wine32: made in $((SECONDS - start))s, $(du -sh "$env_dir" | cut -f1)" >&2
fi
exec {lock}>&-

export QEMU_LD_PREFIX=$env_dir/root
export VALUE_EXCHANGE_WINE32=$env_dir/root/usr/lib/wine/wine
in_namespaces "$env_dir" "$@"
