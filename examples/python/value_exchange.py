"""Calls the value-exchange shared library through ctypes.

Obtains the seven values through GetValues and hands them to PrintValues.
The library is looked up as VALUE_EXCHANGE_LIBRARY names it, else by the
system's usual search (for example LD_LIBRARY_PATH).
"""

import ctypes
import ctypes.util
import os
import sys

# The seven kinds, as the header declares them.
Boolean = ctypes.c_int32
Byte = ctypes.c_uint8
Integer = ctypes.c_int16
Long = ctypes.c_int32
Single = ctypes.c_float
Double = ctypes.c_double

TEXT_SIZE = 256


def load(path=None):
    """Loads the library and declares both routines' parameters."""
    path = path or os.environ.get("VALUE_EXCHANGE_LIBRARY")
    if not path:
        path = ctypes.util.find_library("value_exchange")
    if not path:
        raise OSError("libvalue_exchange not found; set VALUE_EXCHANGE_LIBRARY")
    lib = ctypes.CDLL(path)
    lib.GetValues.argtypes = [
        ctypes.POINTER(Boolean),
        ctypes.POINTER(Byte),
        ctypes.POINTER(Integer),
        ctypes.POINTER(Long),
        ctypes.POINTER(Single),
        ctypes.POINTER(Double),
        ctypes.c_char_p,
    ]
    lib.GetValues.restype = None
    lib.PrintValues.argtypes = [
        Boolean, Byte, Integer, Long, Single, Double, ctypes.c_char_p
    ]
    lib.PrintValues.restype = None
    return lib


def get_values(lib):
    """Returns the seven values GetValues writes, as ctypes objects."""
    values = [Boolean(), Byte(), Integer(), Long(), Single(), Double()]
    text = ctypes.create_string_buffer(TEXT_SIZE)
    lib.GetValues(*(ctypes.byref(v) for v in values), text)
    return values + [text]


def main():
    lib = load()
    boolean, byte, integer, long_value, single, double, text = get_values(lib)
    lib.PrintValues(boolean, byte, integer, long_value, single, double, text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
