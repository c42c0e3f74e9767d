# Links libvalue_exchange from $VALUE_EXCHANGE_PREFIX/lib and records that
# directory as the run path, so the program runs without LD_LIBRARY_PATH.
# Without the variable the linker and loader search their usual places.
# The linker's command line is split at spaces outside quotes.
import std/os

let prefix = getEnv("VALUE_EXCHANGE_PREFIX")
if prefix != "":
  let lib = quoteShell(prefix / "lib")
  switch("passL", "-L" & lib & " -Wl,-rpath," & lib)
