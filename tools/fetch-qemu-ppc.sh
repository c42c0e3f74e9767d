#!/usr/bin/env bash
# Prints the path of a qemu-ppc of version 10 or newer, fetched once from
# bookworm-backports and kept in
# ${XDG_CACHE_HOME:-$HOME/.cache}/value-exchange/qemu-ppc-<hash>:
#
#   export VALUE_EXCHANGE_QEMU_PPC=$(bash tools/fetch-qemu-ppc.sh)
#   cmake --workflow --preset linux-powerpc
#
# The linux-powerpc preset runs its programs under it: glibc's fegetround
# uses mffsl, which bookworm's qemu-ppc 7.2 does not know (SIGILL).
#
# The package comes from the archive the host's own apt sources name for
# bookworm, fetched with an apt configuration of its own: nothing is
# installed, and the host's apt state is untouched. Everything but the path
# goes to standard error.
set -euo pipefail

die() {
  echo "fetch-qemu-ppc: $*" >&2
  exit 1
}

suite=bookworm-backports
major=10
keyring=/usr/share/keyrings/debian-archive-keyring.gpg

cache=${XDG_CACHE_HOME:-$HOME/.cache}/value-exchange
key=$(printf '%s\n' "$suite" "$major" | sha256sum | cut -c1-16)
dir=$cache/qemu-ppc-$key
if [[ -x $dir/qemu-ppc ]]; then
  echo "$dir/qemu-ppc"
  exit
fi

# The Debian archive as the host's apt sources give it for bookworm; the
# format is apt's own, not the shell's.
# shellcheck disable=SC2016
mirror=$(apt-get indextargets --no-release-info --format '$(REPO_URI)' \
  'Release: bookworm' 'Target-Of: deb' | head -n 1)
[[ -n $mirror ]] || die "the host's apt sources name no archive for bookworm"

mkdir -p "$cache"
exec {lock}>"$cache/qemu-ppc.lock"
flock "$lock"
if [[ ! -x $dir/qemu-ppc ]]; then
  partial=$dir.partial
  apt=$partial/apt
  rm -rf "$partial"
  mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/parts" \
    "$apt/preferences.d"
  echo "deb [signed-by=$keyring] $mirror $suite main" >"$apt/sources.list"
  options=(-q -o "Dir::Etc::SourceList=$apt/sources.list"
    -o "Dir::Etc::SourceParts=$apt/parts"
    -o "Dir::Etc::Preferences=$apt/preferences"
    -o "Dir::Etc::PreferencesParts=$apt/preferences.d"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::State::Status=/dev/null"
    -o "Dir::Cache=$apt" -o "Dir::Cache::Archives=$apt/archives"
    -o APT::Sandbox::User=root -o Acquire::Languages=none)
  apt-get "${options[@]}" update >&2
  (cd "$apt" && apt-get "${options[@]}" download "qemu-user/$suite") >&2
  debs=("$apt"/qemu-user_*.deb)
  dpkg-deb --fsys-tarfile "${debs[0]}" |
    tar -xO ./usr/bin/qemu-ppc >"$partial/qemu-ppc"
  chmod 755 "$partial/qemu-ppc"
  rm -rf "$apt"
  version=$("$partial/qemu-ppc" --version |
    sed -n 's/.*version \([0-9]*\)\..*/\1/p')
  ((${version:-0} >= major)) ||
    die "qemu-ppc from $suite is older than $major: ${version:-unknown}"
  rm -rf "$dir"
  mv "$partial" "$dir"
fi
echo "$dir/qemu-ppc"
