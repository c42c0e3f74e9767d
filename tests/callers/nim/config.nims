# Links libvalue_exchange from $VALUE_EXCHANGE_PREFIX/lib and records that
# directory as the run path, so the program runs without LD_LIBRARY_PATH.
# Without the variable the linker and loader search their usual places.
let prefix = getEnv("VALUE_EXCHANGE_PREFIX")
if prefix != "":
  switch("passL", "-L" & prefix & "/lib -Wl,-rpath," & prefix & "/lib")
