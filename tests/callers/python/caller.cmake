# Python loads the library with ctypes.
value_exchange_caller(
  NAME "Python"
  CALLS_THROUGH "libffi (ctypes)"
  PACKAGES python3
  TOOLS python3
  EXAMPLE value_exchange.py
  EDGE env PYTHONPATH=<example> VALUE_EXCHANGE_LIBRARY=<library>
           python3 edge_values.py)
