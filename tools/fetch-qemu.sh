#!/usr/bin/env bash
# Prints the path of a static qemu user-mode emulator, <program> (qemu-ppc,
# qemu-i386, ...), of the given major version or newer, fetched once from
# bookworm-backports and kept in
# ${XDG_CACHE_HOME:-$HOME/.cache}/value-exchange/qemu-<hash>/<program>:
#
#   bash tools/fetch-qemu.sh <program> [minimum major version]
#
# for an emulator that bookworm's own qemu-user (7.2) cannot be: the
# linux-powerpc preset's qemu-ppc 10 (glibc's fegetround uses mffsl, on which
# 7.2 stops with SIGILL), and the qemu-i386 10 that tools/wine32.sh runs
# wine under (7.2 is far too slow for it, and crashes in wineboot).
#
# The package comes from the archive that the host's apt sources use for
# bookworm (tools/debian-archive.sh), fetched with an apt configuration of its
# own: nothing is installed, and the host's apt state is untouched. <hash> is
# that of this script, so that a changed recipe fetches anew; removing the
# folder removes all of it. Everything but the path goes to standard error.
set -euo pipefail

die() {
  echo "fetch-qemu: $*" >&2
  exit 1
}

if ! { (($# >= 1 && $# <= 2)) && [[ $1 == qemu-* && ${2:-0} =~ ^[0-9]+$ ]]; }; then
  die "usage: bash tools/fetch-qemu.sh <qemu-program> [minimum major version]"
fi
program=$1
minimum=${2:-0}

release=bookworm
suite=$release-backports
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
here=$(dirname "$(realpath "$0")")

cache=${XDG_CACHE_HOME:-$HOME/.cache}/value-exchange
dir=$cache/qemu-$(sha256sum <"$here/fetch-qemu.sh" | cut -c1-16)

# major <emulator>: its major version.
major() {
  "$1" --version | sed -n 's/.*version \([0-9]*\)\..*/\1/p'
}

if [[ ! -x $dir/$program ]]; then
  archive=$(bash "$here/debian-archive.sh" "$release")
  mkdir -p "$dir"
  # One run fetches a program; others wait for it.
  exec {lock}>"$dir/$program.lock"
  flock "$lock"
  if [[ ! -x $dir/$program ]]; then
    apt=$(mktemp -d "$dir/apt.XXXXXX")
    mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/parts" \
      "$apt/preferences.d"
    echo "deb [signed-by=$keyring] $archive $suite main" >"$apt/sources.list"
    options=(-q -o "Dir::Etc::SourceList=$apt/sources.list"
      -o "Dir::Etc::SourceParts=$apt/parts"
      -o "Dir::Etc::Preferences=$apt/preferences"
      -o "Dir::Etc::PreferencesParts=$apt/preferences.d"
      -o "Dir::State::Lists=$apt/lists" -o "Dir::State::Status=/dev/null"
      -o "Dir::Cache=$apt" -o "Dir::Cache::Archives=$apt/archives"
      -o APT::Sandbox::User=root -o Acquire::Languages=none)
    echo "fetch-qemu: fetching $program from $suite at $archive" >&2
    apt-get "${options[@]}" update >&2
    (cd "$apt" && apt-get "${options[@]}" download "qemu-user/$suite") >&2
    debs=("$apt"/qemu-user_*.deb)
    dpkg-deb --fsys-tarfile "${debs[0]}" |
      tar -xO "./usr/bin/$program" >"$apt/$program"
    chmod 755 "$apt/$program"
    version=$(major "$apt/$program")
    if ((${version:-0} < minimum)); then
      rm -rf "$apt"
      die "$program from $suite is older than $minimum: ${version:-unknown}"
    fi
    mv "$apt/$program" "$dir/$program"
    rm -rf "$apt"
  fi
  exec {lock}>&-
fi
# A program fetched for a lower minimum may serve a higher one only if it is
# new enough.
version=$(major "$dir/$program")
((${version:-0} >= minimum)) ||
  die "$program from $suite is older than $minimum: ${version:-unknown}"
echo "$dir/$program"
