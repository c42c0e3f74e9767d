#!/bin/sh
# Starts wine in $WINEPREFIX (by default ~/.wine), detached from the caller's
# streams: the server, which then stays until 300 seconds after its last
# client, so that each program does not start and wait for one of its own,
# and wine's background processes, which a program's first run would
# otherwise start and wait for. Stop the server with <wineserver> -k.
#
#   sh tools/start-wine.sh <wineserver> <wine>
set -e
mkdir -p "${WINEPREFIX:-$HOME/.wine}"
{ "$1" -p300 && "$2" wineboot; } </dev/null >/dev/null 2>&1
