# Calls PrintValues once with values at the edges of their kinds, through the
# module main of examples/nim (found with --path): a true other than 1, the
# largest Byte, a negative Integer, the smallest Long, a negative Single, a
# Double beyond 64-bit integers, and empty text.

import main

let
  boolean: Boolean = -1
  byteValue: Byte = 255
  integer: Integer = -1
  longValue: Long = -2147483648
  single: Single = -0.5
  doubleValue: Double = 1e20
  text = ""

PrintValues(boolean, byteValue, integer, longValue, single, doubleValue,
            text.cstring)
