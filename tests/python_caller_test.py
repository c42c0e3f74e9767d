"""Calls the shared library from Python through ctypes."""

import ctypes
import os
import pathlib
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.environ["VALUE_EXCHANGE_PYTHON_EXAMPLE"])
import value_exchange as vx  # noqa: E402

LIB = vx.load()
LIBC = ctypes.CDLL(None)


def read_numbers():
    """The text of each number tests/expected.py lists, by kind and bits."""
    path = pathlib.Path(__file__).resolve().parent / "data" / "numbers.txt"
    texts = {}
    for line in path.read_text().splitlines():
        if not line.startswith("#"):
            kind, bits, text = line.split(" ", 2)
            texts[kind, int(bits, 16)] = text
    return texts


NUMBERS = read_numbers()


def single_text(x):
    return NUMBERS["single", struct.unpack("=I", struct.pack("=f", x))[0]]


def double_text(x):
    return NUMBERS["double", struct.unpack("=Q", struct.pack("=d", x))[0]]


class GetValuesTest(unittest.TestCase):

    def test_overwrites_edge_values_completely(self):
        values = [vx.Boolean(-1), vx.Byte(255), vx.Integer(-1),
                  vx.Long(-2**31), vx.Single(3.0e38), vx.Double(-1.0)]
        text = ctypes.create_string_buffer(b"\xa5" * vx.TEXT_SIZE,
                                           vx.TEXT_SIZE)
        LIB.GetValues(*(ctypes.byref(v) for v in values), text)

        self.assertEqual([v.value for v in values[:4]],
                         [1, 123, 12345, 123456789])
        self.assertEqual(bytes(values[4]), struct.pack("=I", 0x42347E6A))
        self.assertEqual(bytes(values[5]),
                         struct.pack("=Q", 0x400921FB54442D11))
        self.assertEqual(text.raw[:5], b"Test\0")
        self.assertEqual(text.raw[5:], b"\xa5" * (vx.TEXT_SIZE - 5))


def print_values(*args):
    """Returns what PrintValues writes to the C library's standard output."""
    sys.stdout.flush()
    saved = os.dup(1)
    with tempfile.TemporaryFile() as capture:
        os.dup2(capture.fileno(), 1)
        try:
            LIB.PrintValues(*args)
            LIBC.fflush(None)
        finally:
            os.dup2(saved, 1)
            os.close(saved)
        capture.seek(0)
        return capture.read().decode()


class PrintValuesTest(unittest.TestCase):

    def test_edge_values_arrive_intact(self):
        cases = [
            ((1, 123, 12345, 123456789, 45.12345, 3.14159265358979, b"Test"),
             ["True", "123", "12345", "123456789", single_text(45.12345),
              double_text(3.14159265358979), "Test"]),
            ((0, 255, 0xFFFF, -2**31, 1e10, -2.5, b""),
             ["False", "255", "-1", "-2147483648", single_text(1e10),
              double_text(-2.5), ""]),
            ((-1, 0, -2**15, 2**31 - 1, 3.4028234663852886e38, 0.1, b"%s%n"),
             ["True", "0", "-32768", "2147483647",
              single_text(3.4028234663852886e38), double_text(0.1), "%s%n"]),
        ]
        labels = ["Boolean", "Byte", "Integer", "Long", "Single", "Double",
                  "String"]
        for args, shown in cases:
            with self.subTest(args=args):
                want = "".join(f"{label}: {value}\n"
                               for label, value in zip(labels, shown))
                self.assertEqual(print_values(*args), want)


if __name__ == "__main__":
    unittest.main()
