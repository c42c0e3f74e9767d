# Obtains the seven values through GetValues, prints them, and hands them to
# PrintValues, which prints them again.
#
# config.nims beside this file adds $PREFIX/lib to the link path and as the
# rpath. With PREFIX set to where value-exchange is installed, build and run:
#   $ VALUE_EXCHANGE_PREFIX="$PREFIX" nim c -o:nim-example main.nim
#   $ ./nim-example

import std/[os, strformat]

{.passL: "-lvalue_exchange".}

# The seven kinds, as wide as the header makes them, and both routines,
# exported for any other program that imports this module.
type
  Boolean* = int32  # 32 bits, not Nim's one-byte bool
  Byte* = uint8
  Integer* = int16  # Nim's int is 64 bits
  Long* = int32     # Nim's clong is 64 bits on Linux, the library's Long not
  Single* = float32 # Nim's float is 64 bits
  Double* = float64

proc GetValues*(boolean: ptr Boolean, byteValue: ptr Byte,
                integer: ptr Integer, longValue: ptr Long, single: ptr Single,
                doubleValue: ptr Double, text: cstring) {.importc, cdecl.}
proc PrintValues*(boolean: Boolean, byteValue: Byte, integer: Integer,
                  longValue: Long, single: Single, doubleValue: Double,
                  text: cstring) {.importc, cdecl.}

# The program runs only when this is the main module, not when imported.
when isMainModule:
  # Nim's stdout is C's stdout, the one PrintValues writes to.
  proc ferror(stream: File): cint {.importc, header: "<stdio.h>".}

  proc writeError() {.noreturn.} =
    stderr.writeLine("nim-example: write error: ", osErrorMsg(osLastError()))
    quit(QuitFailure)

  var
    boolean: Boolean
    byteValue: Byte
    integer: Integer
    longValue: Long
    single: Single
    doubleValue: Double
    text = newString(255) # room for 255 characters and the terminator

  GetValues(addr boolean, addr byteValue, addr integer, addr longValue,
            addr single, addr doubleValue, text.cstring)
  text.setLen(text.cstring.len)

  let truth = if boolean != 0: "True" else: "False"
  try:
    # strformat's decimal point is a full stop whatever the C locale says.
    stdout.write(&"Boolean: {truth}\n")
    stdout.write(&"Byte: {byteValue}\n")
    stdout.write(&"Integer: {integer}\n")
    stdout.write(&"Long: {longValue}\n")
    stdout.write(&"Single: {single.float64:.5f}\n")
    stdout.write(&"Double: {doubleValue:.14f}\n")
    stdout.write(&"String: {text}\n\n")
    stdout.flushFile()
  except IOError:
    writeError()
  # flushFile ignores a failed write; the stream's error flag keeps it.
  if ferror(stdout) != 0:
    writeError()

  PrintValues(boolean, byteValue, integer, longValue, single, doubleValue,
              text.cstring)
  if ferror(stdout) != 0:
    writeError()
