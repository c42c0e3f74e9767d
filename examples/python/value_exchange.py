"""Calls the value-exchange shared library through ctypes.

Obtains the seven values through GetValues, prints them, then hands them to
PrintValues, which prints them a second time. With PREFIX set to where
value-exchange is installed, run it:
    $ VALUE_EXCHANGE_LIBRARY="$PREFIX/lib/libvalue_exchange.so.1" python3 value_exchange.py

Without VALUE_EXCHANGE_LIBRARY the library is found by the system's usual
search (for example LD_LIBRARY_PATH).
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
    lib = ctypes.CDLL(path, use_errno=True)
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


BLOCK = ("Boolean: {}\nByte: {}\nInteger: {}\nLong: {}\nSingle: {:.5f}\n"
         "Double: {:.14f}\nString: {}\n")


def write_error(number):
    """Reports a failed write as the GNU tools do, and gives status 1."""
    sys.stderr.write(f"value_exchange.py: write error: {os.strerror(number)}\n")
    # Output still buffered would be written again, and fail again, at exit.
    os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
    return 1


def main():
    lib = load()
    boolean, byte, integer, long_value, single, double, text = get_values(lib)
    try:
        # Python's own buffer goes out before C writes to the same descriptor.
        sys.stdout.write(BLOCK.format(
            "True" if boolean.value != 0 else "False", byte.value,
            integer.value, long_value.value, single.value, double.value,
            text.value.decode()) + "\n")
        sys.stdout.flush()
    except OSError as error:
        return write_error(error.errno)
    lib.PrintValues(boolean, byte, integer, long_value, single, double, text)
    # PrintValues flushes C's stdout; a failed write leaves its error flag.
    libc = ctypes.CDLL(None)
    libc.ferror.argtypes = [ctypes.c_void_p]
    if libc.ferror(ctypes.c_void_p.in_dll(libc, "stdout")):
        return write_error(ctypes.get_errno())
    return 0


if __name__ == "__main__":
    sys.exit(main())
