# Nim compiles to C, which gcc compiles, and imports the routines with
# importc.
value_exchange_caller(
  NAME "Nim"
  CALLS_THROUGH "its own compiled call, through C compiled by gcc"
  PACKAGES nim gcc
  TOOLS nim gcc
  EXAMPLE main.nim
  ENV XDG_CACHE_HOME=<work>/cache
  EDGE_BUILD env VALUE_EXCHANGE_PREFIX=<prefix>
                 nim c --hints:off --path:<example> -o:nim-edge-caller edge.nim
  EDGE ./nim-edge-caller)
