#!/usr/bin/env bash
# Prints the address of the Debian archive that the host's apt sources use
# for a release (bookworm by default), as apt itself reads them: one-line or
# deb822 sources, a local mirror included. Fails, saying so, where no source
# names the release.
#
#   bash tools/debian-archive.sh [release]
set -euo pipefail

release=${1:-bookworm}
# The format is apt's own, not the shell's.
# shellcheck disable=SC2016
archive=$(apt-get indextargets --no-release-info --format '$(REPO_URI)' \
  "Release: $release" 'Target-Of: deb' | head -n 1)
if [[ -z $archive ]]; then
  echo "debian-archive: the host's apt sources name no Debian archive for" \
    "$release (/etc/apt/sources.list, /etc/apt/sources.list.d)" >&2
  exit 1
fi
echo "$archive"
