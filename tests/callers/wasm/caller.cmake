# The WebAssembly build's caller: JavaScript loading the library's module
# under Node.js. Its values travel in memory, not through a native call, so
# the map of how each language hands them over does not measure it.
value_exchange_caller(
  NAME "JavaScript (WebAssembly)"
  WASI
  PACKAGES nodejs
  TOOLS node
  EXAMPLE value_exchange.mjs
  EDGE env VALUE_EXCHANGE_WASM=<prefix>/lib/value_exchange.wasm node edge.mjs)
