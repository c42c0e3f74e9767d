# C# calls through Mono's P/Invoke, which finds the library on the loader's
# path.
value_exchange_caller(
  NAME "C#"
  CALLS_THROUGH "a JIT stub (Mono's P/Invoke)"
  PACKAGES mono-mcs mono-runtime
  TOOLS mcs mono
  EXAMPLE ValueExchange.cs
  EDGE_BUILD mcs -main:Edge -out:Edge.exe Edge.cs <example>/ValueExchange.cs
  EDGE env LD_LIBRARY_PATH=<prefix>/lib mono Edge.exe)
