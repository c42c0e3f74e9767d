# Node.js loads the library through koffi, which npm installs from the
# example's lock file.
value_exchange_caller(
  NAME "JavaScript (Node.js)"
  CALLS_THROUGH "koffi's own call stub"
  PACKAGES nodejs npm
  TOOLS node npm
  EXAMPLE value_exchange.js
  EDGE env VALUE_EXCHANGE_LIBRARY=<library> NODE_PATH=<example> node edge.js)
