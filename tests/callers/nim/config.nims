# Links libvalue_exchange from $VALUE_EXCHANGE_PREFIX/lib and records that
# directory as the run path, so the program runs without LD_LIBRARY_PATH.
# Without the variable the linker and loader search their usual places.
import std/os

let prefix = getEnv("VALUE_EXCHANGE_PREFIX")
if prefix != "":
  # Nim splits the linker's command line at spaces outside quotes.
  let lib = quoteShell(prefix / "lib")
  switch("passL", "-L" & lib & " -Wl,-rpath," & lib)
