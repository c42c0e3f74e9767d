#!/usr/bin/env python3
"""Writes every text the tests expect the library to print, and the copies of
it in the documents, from the values and the decimals each kind is written
with (value_exchange/fixed_point.h). The numbers are worked out here from the
exact binary values with Python's decimal module, rounding ties to even: the
C library's printf has no say in them.

Into data/ beside this script:
  print_cases.txt       a table of cases, one a line: Boolean, Byte, Integer
                        and Long in decimal, the Single's and the Double's
                        bits in hexadecimal, and the text's bytes in
                        hexadecimal ("-" for none);
  print_cases.expected  the blocks PrintValues must print for them;
  numbers.txt           the text of each number the tests name;
  the output of each program FIXTURES names, block by block.
Into the documents DOCUMENTS names, each region between a begin and an end
comment that names this script.

  expected.py           writes them all
  expected.py --check   fails unless each is what it would write
"""
import decimal
import json
import math
import pathlib
import random
import re
import struct
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
HERE = ROOT / "tests" / "data"
HEADER = ROOT / "value_exchange" / "fixed_point.h"
CASES = HERE / "print_cases.txt"
EXPECTED = HERE / "print_cases.expected"
SEED = 20261213
RANDOM_CASES = 100


def decimals(kind):
    """The decimals the library writes a kind with, read from its header."""
    match = re.search(r"#define VALUE_EXCHANGE_%s_DECIMALS (\d+)" % kind,
                      HEADER.read_text())
    return int(match.group(1))


SINGLE_DECIMALS = decimals("SINGLE")
DOUBLE_DECIMALS = decimals("DOUBLE")


def single_bits(x):
    return struct.unpack("<I", struct.pack("<f", x))[0]


def double_bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def from_single_bits(bits):
    return struct.unpack("<f", struct.pack("<I", bits))[0]


def from_double_bits(bits):
    return struct.unpack("<d", struct.pack("<Q", bits))[0]


def fixed(x, digits):
    """x with exactly `digits` decimals, rounded half to even, as %.Nf; the
    non-finite values as "inf" and "nan", with a minus sign when negative."""
    if math.isnan(x):
        return "-nan" if math.copysign(1.0, x) < 0 else "nan"
    if math.isinf(x):
        return "-inf" if x < 0 else "inf"
    exact = decimal.Decimal(x)  # a binary value converts exactly
    step = decimal.Decimal(1).scaleb(-digits)
    context = decimal.Context(prec=2000, rounding=decimal.ROUND_HALF_EVEN)
    return format(exact.quantize(step, context=context), "f")


def block(case):
    boolean, byte, integer, long_value, single, double, text = case
    lines = [
        b"Boolean: " + (b"True" if boolean != 0 else b"False"),
        b"Byte: %d" % byte,
        b"Integer: %d" % integer,
        b"Long: %d" % long_value,
        b"Single: " + fixed(from_single_bits(single), SINGLE_DECIMALS).encode(),
        b"Double: " + fixed(from_double_bits(double), DOUBLE_DECIMALS).encode(),
        b"String: " + text,
    ]
    return b"".join(line + b"\n" for line in lines)


def is_tie(x, digits):
    scaled = decimal.Decimal(x).scaleb(digits)
    return scaled - scaled.to_integral_value(decimal.ROUND_FLOOR) == decimal.Decimal("0.5")


def chosen_cases():
    """(name, case) pairs for the values that matter, before the random ones."""
    f32_max = from_single_bits(0x7F7FFFFF)
    f64_max = from_double_bits(0x7FEFFFFFFFFFFFFF)
    cases = [
        ("demonstration", (1, 123, 12345, 123456789, single_bits(45.12345),
                           double_bits(3.14159265358979), b"Test")),
        ("full-precision pi", (1, 123, 12345, 123456789, single_bits(45.12345),
                               double_bits(math.pi), b"Test")),
        ("zeros", (0, 0, 0, 0, 0, 0, b"")),
        ("negative zeros", (0, 0, 0, 0, 0x80000000, 0x8000000000000000, b"")),
        ("smallest subnormals", (1, 1, 1, 1, 0x00000001, 0x1, b"s")),
        ("largest subnormals", (1, 1, 1, 1, 0x007FFFFF, 0x000FFFFFFFFFFFFF, b"s")),
        ("negative subnormals", (1, 1, 1, 1, 0x80000001, 0x800FFFFFFFFFFFFF, b"s")),
        ("largest finite", (1, 255, 32767, 2147483647, single_bits(f32_max),
                            double_bits(f64_max), b"max")),
        ("most negative finite", (-1, 0, -32768, -2147483648,
                                  single_bits(-f32_max), double_bits(-f64_max),
                                  b"min")),
        ("infinity, negative infinity", (1, 1, 1, 1, 0x7F800000, 0xFFF0000000000000, b"inf")),
        ("negative infinity, infinity", (1, 1, 1, 1, 0xFF800000, 0x7FF0000000000000, b"inf")),
        ("NaN", (1, 1, 1, 1, 0x7FC00000, 0x7FF8000000000000, b"nan")),
        ("negative NaN", (1, 1, 1, 1, 0xFFC00000, 0xFFF8000000000000, b"nan")),
        ("negative NaN with a payload, NaN",
         (1, 1, 1, 1, 0xFFC12345, 0x7FF0000000000001, b"nan")),
        ("boolean INT32_MIN", (-2147483648, 128, -1, -1, single_bits(-0.5),
                               double_bits(1e20), b"")),
        ("boolean two", (2, 127, 256, 65536, single_bits(1.0), double_bits(0.1), b"x")),
        ("directives in the text", (1, 7, 7, 7, single_bits(1e10), double_bits(0.1),
                                    b"%s%d%n%%%.5f%")),
        ("8-bit bytes in the text", (1, 200, -200, -70000, single_bits(0.1),
                                     double_bits(2.5e-15), b"\xe9t\xe9 \x80\xff\x01")),
        ("largest odd integer of each", (1, 1, 1, 1, single_bits(16777215.0),
                                         double_bits(9007199254740991.0), b"odd")),
    ]
    # Where the formatter's roads meet: the powers of two at the mantissa's
    # width, 2^31, 2^63 and 2^64, and the value nearest half of the last
    # decimal (the largest that rounds to zero and the smallest that does not
    # are among its neighbours), each with its neighbours.
    for name, single, double in (
            ("the mantissa's width", 2.0**24, 2.0**53),
            ("2^31 and 2^63", 2.0**31, 2.0**63),
            ("2^64", 2.0**64, 2.0**64),
            ("half of the last decimal", 5 * 10.0**-(SINGLE_DECIMALS + 1),
             5 * 10.0**-(DOUBLE_DECIMALS + 1))):
        for step in (-1, 0, 1):
            cases.append(("%s, %+d" % (name, step),
                          (1, 2, 2, 2, single_bits(single) + step,
                           double_bits(double) + step, b"edge")))
    # Exact ties at the decimal after the last: odd multiples of
    # 2^-(decimals + 1), since 10^decimals times that is an odd multiple of
    # one half. Ties go to the even neighbour, in both directions, for both
    # signs.
    for whole in (0, 1, 100, 12345):
        for odd in (1, 3, 5, 13, 63):
            x = whole + odd / 2**(SINGLE_DECIMALS + 1)
            for sign in (1, -1):
                assert is_tie(x, SINGLE_DECIMALS)
                cases.append(("single tie %r" % (sign * x),
                              (1, 5, 5, 5, single_bits(sign * x), 0, b"tie")))
    for whole in (0, 1, 3, 1000000):
        for odd in (1, 3, 5, 2**(DOUBLE_DECIMALS + 1) - 1):
            x = whole + odd / 2**(DOUBLE_DECIMALS + 1)
            for sign in (1, -1):
                assert is_tie(x, DOUBLE_DECIMALS)
                cases.append(("double tie %r" % (sign * x),
                              (1, 14, 14, 14, 0, double_bits(sign * x), b"tie")))
    return cases


def random_cases():
    rng = random.Random(SEED)

    def finite(draw, bits_to_float):
        while True:
            bits = draw()
            if math.isfinite(bits_to_float(bits)):
                return bits

    cases = []
    for i in range(RANDOM_CASES):
        if i % 2 == 0:
            # Any bit pattern: huge, tiny and subnormal values alike.
            single = finite(lambda: rng.getrandbits(32), from_single_bits)
            double = finite(lambda: rng.getrandbits(64), from_double_bits)
        else:
            # Values of everyday size, whose digits all show.
            single = single_bits(rng.uniform(-1e5, 1e5))
            double = double_bits(rng.uniform(-1e9, 1e9))
        text = bytes(rng.choice([b for b in range(1, 256) if b not in (10, 13)])
                     for _ in range(rng.randrange(0, 13)))
        cases.append(("random %d" % i,
                      (rng.randrange(-2**31, 2**31), rng.randrange(256),
                       rng.randrange(-2**15, 2**15), rng.randrange(-2**31, 2**31),
                       single, double, text)))
    return cases


def values(boolean, byte, integer, long_value, single, double, text):
    """A case from numbers: the Single rounded to binary32 as C's cast does."""
    return (boolean, byte, integer, long_value, single_bits(single),
            double_bits(double), text)


FLT_MAX = from_single_bits(0x7F7FFFFF)
DBL_MAX = from_double_bits(0x7FEFFFFFFFFFFFFF)
DEMONSTRATION = values(1, 123, 12345, 123456789, 45.12345, 3.14159265358979,
                       b"Test")


def edge():
    """The edge-values programs' case, from the description of the kinds."""
    with open(ROOT / "web" / "travel" / "kinds.json", encoding="utf-8") as source:
        kinds = json.load(source)["kinds"]
    case = []
    for kind in kinds:
        if kind["width"] is None:
            case.append(kind["edge"].encode())
            continue
        bits = int(kind["edge"], 16)
        if kind["signed"] and not kind["float"] and bits >> (8 * kind["width"] - 1):
            bits -= 1 << (8 * kind["width"])
        case.append(bits)
    return tuple(case)


EDGE = edge()

# What each program prints, block by block; None is an empty line. The
# values are the ones each program passes, as the block shows them.
FIXTURES = {
    # value-exchange itself, and every example
    "demonstration.txt": [DEMONSTRATION, None, DEMONSTRATION],
    # each language's edge-values program
    "edge_block.txt": [EDGE],
    # tests/c_caller.c
    "c_caller.txt": [DEMONSTRATION,
                     values(0, 255, -1, -2**31, 1e10, -2.5, b""),
                     values(1, 128, -2**15, 2**31 - 1, FLT_MAX, 0.1, b"%s%n")],
    # tests/garbage/garbage_caller.c: what arrives of its wider values
    "garbage_caller.txt": [values(0, 0, 0, 0, 0.0, 0.0, b""),
                           values(1, 255, -1, -2**31, -0.5, 1e20, b"Test"),
                           values(1, 128, -2**15, 2**31 - 1, 0.25, -2.5, b"edge"),
                           values(1, 127, 2**15 - 1, -1, 45.12345,
                                  3.14159265358979, b"x")],
    # tests/callers/wasm/garbage.mjs: what arrives of its wider values
    "wasm_garbage.txt": [values(1, 44, 4464, 123456789, 45.12345,
                                3.14159265358979, b"Test"),
                         values(0, 255, 25536, 123456789, 45.12345,
                                3.14159265358979, b"Test")],
    # tests/host_names.c
    "host_names.txt": [values(0, 7, -2, -3, 0.5, -0.25, b"Host")],
}

# A value exactly halfway between two texts of each kind, as every odd
# multiple of 2^-(decimals + 1) is: 10^decimals times it is half an odd number.
SINGLE_TIE = 2.0**-(SINGLE_DECIMALS + 1)
DOUBLE_TIE = 2.0**-(DOUBLE_DECIMALS + 1)

# The numbers the tests name, by kind; numbers.txt gives each one's bits and
# text.
NUMBERS = {
    "single": [0.0, 1.0, -0.5, 0.5, 3.0, 8.0, 16777218.0, -16777218.0, 1e10,
               45.12345, 0.000005, FLT_MAX, -FLT_MAX, SINGLE_TIE, -SINGLE_TIE,
               3 * SINGLE_TIE, from_single_bits(0x80000001)],
    "double": [0.0, 1.0, -2.5, 0.1, 0.25, 8.0, 1e20, 2.5e-15,
               3.14159265358979, math.pi, DBL_MAX, -DBL_MAX, DOUBLE_TIE,
               -DOUBLE_TIE, -5e-324],
}


def numbers():
    lines = ["# kind bits text"]
    for kind, to_bits, from_bits, digits, width in (
            ("single", single_bits, from_single_bits, SINGLE_DECIMALS, 8),
            ("double", double_bits, from_double_bits, DOUBLE_DECIMALS, 16)):
        for x in NUMBERS[kind]:
            bits = to_bits(x)
            lines.append("%s %0*x %s" % (kind, width, bits,
                                         fixed(from_bits(bits), digits)))
    return ("\n".join(lines) + "\n").encode()


def output(blocks):
    return b"".join(b"\n" if case is None else block(case) for case in blocks)


# The documents' copies, by name: each a function of the document's format,
# "md" or "roff".
def roff_lines(text):
    """Lines of output for a roff example: a hyphen is a minus sign there,
    and an empty line, a trailing space or a leading control character needs
    a zero-width character beside it."""
    lines = []
    for line in text.decode().split("\n")[:-1]:
        line = line.replace("\\", "\\e").replace("-", "\\-")
        if line.endswith(" ") or not line:
            line += "\\&"
        if line[0] in ".'":
            line = "\\&" + line
        lines.append(line + "\n")
    return "".join(lines)


def demonstration(form):
    text = output(FIXTURES["demonstration.txt"])
    if form == "md":
        return "```\n%s```\n\nThat is %d bytes.\n" % (text.decode(), len(text))
    return roff_lines(text)


def size(form):
    return "That is %d bytes.\n" % len(output(FIXTURES["demonstration.txt"]))


def windows_size(form):
    text = output(FIXTURES["demonstration.txt"])
    return ("output %d bytes instead of %d; the characters are otherwise the same.\n"
            % (len(text) + text.count(b"\n"), len(text)))


def ties(form):
    return (".I single\nof %s prints as\n.BR %s ,\nand a\n.I double_value\n"
            "of 2^\\-%d (%s) prints as\n.BR %s .\n" % (
                decimal.Decimal(SINGLE_TIE), fixed(SINGLE_TIE, SINGLE_DECIMALS),
                DOUBLE_DECIMALS + 1, decimal.Decimal(DOUBLE_TIE),
                fixed(DOUBLE_TIE, DOUBLE_DECIMALS)))


SNIPPETS = {
    "demonstration": demonstration,
    "demonstration block": lambda form: roff_lines(block(DEMONSTRATION)),
    # its program passes PrintValues(-1, UINT8_MAX, INT16_MIN, INT32_MIN,
    # -0.5f, 1e20, "")
    "PrintValues(3) example": lambda form: roff_lines(
        block(values(-1, 255, -2**15, -2**31, -0.5, 1e20, b""))),
    "size": size,
    "windows size": windows_size,
    "ties": ties,
}
DOCUMENTS = ["README.md", "man/value-exchange.1", "man/value_exchange.3",
             "man/PrintValues.3"]
MARKERS = {"md": ("<!-- tests/expected.py: ", " -->"),
           "roff": ('.\\" tests/expected.py: ', "")}


def document(path):
    """The document with each region rewritten."""
    form = "md" if path.suffix == ".md" else "roff"
    start, stop = MARKERS[form]
    out, region = [], None
    for number, line in enumerate(path.read_text().splitlines(True), 1):
        marker = line.rstrip("\n")
        name = marker[len(start):len(marker) - len(stop)]
        is_marker = marker.startswith(start) and marker.endswith(stop)
        if region is None:
            out.append(line)
            if is_marker:
                if name not in SNIPPETS:
                    sys.exit("%s:%d: no text named %r" % (path, number, name))
                region = name
        elif is_marker and name == "end":
            out.append(SNIPPETS[region](form))
            out.append(line)
            region = None
    if region is not None:
        sys.exit("%s: the region %r has no end" % (path, region))
    return "".join(out).encode()


def render():
    """Every file this script writes, by path, with its bytes."""
    table = ["# boolean byte integer long single-bits double-bits text-bytes"]
    expected = b""
    for name, case in chosen_cases() + random_cases():
        boolean, byte, integer, long_value, single, double, text = case
        table.append("# " + name)
        table.append("%d %d %d %d %08x %016x %s" % (
            boolean, byte, integer, long_value, single, double,
            text.hex() if text else "-"))
        expected += block(case)
    files = {CASES: ("\n".join(table) + "\n").encode(), EXPECTED: expected,
             HERE / "numbers.txt": numbers()}
    for name, blocks in FIXTURES.items():
        files[HERE / name] = output(blocks)
    for name in DOCUMENTS:
        files[ROOT / name] = document(ROOT / name)
    return files


def main():
    files = render()
    if sys.argv[1:] == ["--check"]:
        stale = [str(p.relative_to(ROOT)) for p, want in files.items()
                 if not p.exists() or p.read_bytes() != want]
        if stale:
            print("out of date: %s (run %s)" % (", ".join(stale), sys.argv[0]))
            return 1
        return 0
    if sys.argv[1:]:
        print(__doc__)
        return 2
    for path, data in files.items():
        path.write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
