"""The seven kinds (web/travel/kinds.json) and the one model of the bits
around a value that both maps use, the platforms' and the languages':

A register or slot wider than its value is described range by range, in an
`above` list of {"bits": "lo-hi", "extension": ...} entries, each extension
one of EXTENSIONS. Whether the caller wrote a range at all is measured: the
place holds a known pattern when the caller begins to set up the call, in two
runs with two patterns, and a range that keeps the pattern in both was left
as it was. A range the caller wrote is named by its bits alone: zeros are
zero-extended, ones above a set bit sign-extended, ones above a Single
in a 64-bit floating-point register NaN-boxed, anything else written. For an
integer, "as_type" says whether the range is what extending the value as its
declared type says would give.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
DATA = os.path.join(SOURCE, "web", "travel")

ZERO = "zero-extended"
SIGN = "sign-extended"
NAN_BOXED = "NaN-boxed"
WRITTEN = "written, no extension of the value"
LEFT = "left as they were"
EXTENSIONS = (SIGN, ZERO, NAN_BOXED, WRITTEN, LEFT)

# The files in web/travel that are not a platform's measurement.
NOT_PLATFORMS = ("index.json", "kinds.json", "conventions.json")


def _load(name):
    with open(os.path.join(DATA, name), encoding="utf-8") as source:
        return json.load(source)


KINDS = _load("kinds.json")["kinds"]
BY_KIND = {k["kind"]: k for k in KINDS}
FLOATS = {k["kind"] for k in KINDS if k["float"]}
# The routines' calls each platform's file records: PrintValues with the
# values written as constants into the call, with values read at run time,
# and GetValues with the variables' addresses.
CALLS = ("PrintValues", "PrintValuesRunTime", "GetValues")


def width(kind):
    return BY_KIND[kind]["width"]


def platform_names(folder):
    return sorted(name[:-5] for name in os.listdir(folder)
                  if name.endswith(".json") and name not in NOT_PLATFORMS)


def conventions():
    return _load("conventions.json")["platforms"]


def bits_of(value, lo, hi):
    """Bits lo..hi-1 of value."""
    return (value >> lo) & ((1 << (hi - lo)) - 1)


_bits = bits_of


def _bounds(value_bits, size_bits):
    bounds = [value_bits]
    for bound in (16, 32, 64, 128):
        if value_bits < bound < size_bits:
            bounds.append(bound)
    return bounds + [size_bits]


def pattern_of(pattern, size):
    """The pattern as a place of `size` bytes holds it."""
    return int(pattern, 16) & ((1 << (8 * size)) - 1)


def _name(kind, value_bits, container, lo, hi, size_bits):
    rest = _bits(container, lo, hi)
    ones = (1 << (hi - lo)) - 1
    below = (container >> (lo - 1)) & 1
    if kind in FLOATS:
        if (kind == "Single" and value_bits == 32 and rest == ones and
                size_bits == 64):
            return NAN_BOXED
        return ZERO if rest == 0 else WRITTEN
    if rest == 0:
        return ZERO
    if below and rest == ones:
        return SIGN
    return WRITTEN


def type_extension(kind, value, value_bits, lo, hi, signed=None):
    """Bits lo..hi-1 as extending the value as its type says would give:
    the type value_exchange.h declares, or a caller's own where `signed`
    says otherwise."""
    if signed is None:
        signed = BY_KIND[kind]["signed"]
    negative = signed and value >> (value_bits - 1) & 1
    return (1 << (hi - lo)) - 1 if negative else 0


def above(kind, size, runs, patterns=None, form="low", differing=WRITTEN,
          signed=None):
    """The ranges of a place of `size` bytes outside the value, from the
    place's bits in each run and the pattern it held at each run's start
    (None where none was put there). A range whose bits differ between the
    runs is named `differing`: written where the patterns show the caller
    wrote it, left as it was where no pattern could show it (a language's
    call, which the same program makes alike in each run). `signed` is the
    caller's own declaration of the kind, where it differs from C's."""
    value_bits = 8 * (8 if form == "widened" else width(kind))
    size_bits = 8 * size
    if value_bits >= size_bits:
        return []
    if form == "high":
        # The value fills the high bits; the low ones are not above it but
        # beside it, and no extension.
        runs = [r >> (size_bits - value_bits) |
                (r & ((1 << (size_bits - value_bits)) - 1)) << value_bits
                for r in runs]
        if patterns:
            patterns = [p >> (size_bits - value_bits) |
                        (p & ((1 << (size_bits - value_bits)) - 1)) <<
                        value_bits for p in patterns]
    value = _bits(runs[0], 0, value_bits)
    pieces = []
    bounds = _bounds(value_bits, size_bits)
    for lo, hi in zip(bounds, bounds[1:]):
        # A range is split where some of its bytes kept the pattern and
        # others did not.
        step = 8
        start = lo
        for at in range(lo, hi, step):
            left = patterns is not None and all(
                _bits(r, at, at + step) == _bits(p, at, at + step)
                for r, p in zip(runs, patterns))
            if at == start:
                state = left
            elif left != state:
                pieces.append((start, at, state))
                start, state = at, left
        pieces.append((start, hi, state))
    ranges = []
    for lo, hi, left in pieces:
        if left:
            entry = {"bits": "%d-%d" % (lo, hi - 1), "extension": LEFT}
        elif len({_bits(r, lo, hi) for r in runs}) > 1:
            entry = {"bits": "%d-%d" % (lo, hi - 1), "extension": differing}
        else:
            name = WRITTEN if form == "high" else _name(
                kind, value_bits, runs[0], lo, hi, size_bits)
            entry = {"bits": "%d-%d" % (lo, hi - 1), "extension": name}
            if kind not in FLOATS and name in (SIGN, ZERO):
                entry["as_type"] = _bits(runs[0], lo, hi) == type_extension(
                    kind, value, value_bits, lo, hi, signed)
        if ranges and all(ranges[-1].get(k) == entry.get(k)
                          for k in ("extension", "as_type")):
            ranges[-1]["bits"] = "%s-%d" % (ranges[-1]["bits"].split("-")[0],
                                             hi - 1)
        else:
            ranges.append(entry)
    if form == "high":
        # Named by the place's own bits, below the value's.
        for entry in ranges:
            lo, hi = span(entry)
            entry["bits"] = "%d-%d" % (lo - value_bits, hi - 1 - value_bits)
    return ranges


def span(range_):
    lo, hi = range_["bits"].split("-")
    return int(lo), int(hi) + 1


def required_bits(rule, kind, value, value_bits, lo, hi):
    """What a convention's rule makes bits lo..hi-1 of a place hold, or
    None where it leaves them free."""
    if kind not in rule["kinds"] or lo >= rule["to"]:
        return None
    hi = min(hi, rule["to"])
    how = rule["extension"]
    if how == NAN_BOXED:
        return (1 << (hi - lo)) - 1, hi
    if how == "as the type says":
        return type_extension(kind, value, value_bits, lo, hi), hi
    if how == "as the type says to 32 bits, then sign-extended":
        negative = (value_bits >= 32 and value >> 31 & 1) or (
            value_bits < 32 and BY_KIND[kind]["signed"] and
            value >> (value_bits - 1) & 1)
        return ((1 << (hi - lo)) - 1 if negative else 0), hi
    raise ValueError("unknown rule %r" % how)


def judge(platform, entry, rules, name=None):
    """Each range of the entry against the platform's rules: adds
    "convention": "required" or "free" to each range, and returns the
    contradictions as sentences."""
    kind = entry["kind"]
    if kind not in BY_KIND or not entry["bits"].startswith("0x"):
        return []
    if name is None:
        name = conventions().get(platform, {}).get("document",
                                                   "the convention")
    container = int(entry["bits"], 16)
    value_bits = 8 * (8 if entry.get("form") == "widened" else width(kind))
    value = _bits(container, 0, value_bits)
    found = []
    for range_ in entry.get("above", []):
        lo, hi = span(range_)
        range_["convention"] = "free"
        if entry.get("form") == "high":
            continue
        for rule in rules:
            wanted = required_bits(rule, kind, value, value_bits, lo, hi)
            if wanted is None:
                continue
            bits, top = wanted
            range_["convention"] = "required"
            if _bits(container, lo, top) != bits:
                found.append(
                    "%s: %s %s: bits %d-%d hold %#x, but %s requires them %s"
                    " (%#x)" % (platform, kind, entry["parameter"], lo,
                                top - 1, _bits(container, lo, top), name,
                                rule["extension"], bits))
    return found
