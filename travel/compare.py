"""Compares two measurements of where the values travel, platforms' or
languages', by what the routines read, and prints each difference:

  python3 compare.py <committed folder> <measured folder>

For each call and each parameter: its location, its size, its form, the
value's own bits and every range of bits around it, with its extension, as
travel/kinds.py's model names it (for a language's call, measured without
patterns, bits written with no extension and bits left as they were count
as one, and the lanes above a float are not compared); and the number of
parameters. The
tools' versions (measured_with) are kept in the files but not compared: a
point release of a debugger or an emulator moves no value. It also fails,
with the platform and the parameter, where a measurement contradicts an
extension its convention requires (web/travel/conventions.json), in either
folder. Exits 1 when anything differs, or a file is missing from either side.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kinds  # pylint: disable=wrong-import-position

# What a platform or a language says of itself that decides where its
# values are.
HEADER_KEYS = ("platform", "language", "convention", "calls_through",
               "arguments_removed_by", "stack_bias")
ENTRY_KEYS = ("parameter", "kind", "location", "size", "form", "written")


def own_bits(entry):
    """The value's own bits, as the routine reads them."""
    bits = entry["bits"]
    width = kinds.BY_KIND[entry["kind"]]["width"]
    if width is None or not bits.startswith("0x"):
        return bits
    if entry.get("form") == "widened":
        width = 8
    size = entry["size"]
    container = int(bits, 16)
    if entry.get("form") == "high":
        value = container >> (8 * (size - width))
    else:
        value = container & ((1 << (8 * width)) - 1)
    return "0x%0*x" % (2 * width, value)


def read_by_routine(entry, patterned=True):
    """What decides what a routine reads through one parameter. Without
    patterns (a language's call), bits written with no extension and bits
    left as they were cannot be told apart for certain, and count as one:
    no extension."""
    found = {key: entry[key] for key in ENTRY_KEYS if key in entry}
    found["reads"] = own_bits(entry)
    if not patterned and entry["kind"] in kinds.FLOATS:
        # A vector register's lanes above a float that libffi fills from
        # memory it does not clear hold zeros in one run and other bits in
        # the next: without a pattern nothing tells them from an extension.
        return found
    ranges = []
    for r in entry.get("above", []):
        name = r["extension"]
        if not patterned and name in (kinds.WRITTEN, kinds.LEFT):
            name = "no extension"
        name += ("" if "as_type" not in r else
                 " (as the type)" if r["as_type"] else " (not as the type)")
        lo, hi = kinds.span(r)
        if ranges and ranges[-1][2] == name and ranges[-1][1] == lo:
            ranges[-1][1] = hi
        else:
            ranges.append([lo, hi, name])
    found["above"] = ", ".join("%d-%d %s" % (lo, hi - 1, name)
                               for lo, hi, name in ranges)
    return found


def load(folder):
    found = {}
    for name in kinds.platform_names(folder):
        with open(os.path.join(folder, name + ".json"), encoding="utf-8") as f:
            found[name] = json.load(f)
    return found


def contradictions(name, measured, rules):
    """Each required extension the file's measurement contradicts."""
    found = []
    for call in kinds.CALLS:
        for entry in measured.get(call, []):
            found += ["%s (%s)" % (line, call) for line in kinds.judge(
                name, entry, rules)]
    return found


def pattern_faults(name, measured):
    """Where a file's words about the bits left as they were disagree with
    its own bits: a range named so must hold the first pattern in `bits`
    and the second in `bits_b`, and a range named otherwise must not hold
    both. No verdict may rest on what the bits happen to look like."""
    patterns = measured.get("patterns")
    if not patterns:
        return []
    found = []
    for call in kinds.CALLS:
        for entry in measured.get(call, []):
            if "bits_b" not in entry:
                continue
            size = entry["size"]
            runs = [int(entry["bits"], 16), int(entry["bits_b"], 16)]
            held = [kinds.pattern_of(p, size) for p in patterns]
            for range_ in entry.get("above", []):
                lo, hi = kinds.span(range_)
                kept = all(kinds.bits_of(r, lo, hi) == kinds.bits_of(p, lo, hi)
                           for r, p in zip(runs, held))
                if kept != (range_["extension"] == kinds.LEFT):
                    found.append("%s: %s %s: bits %s are called %s, but %s "
                                 "the patterns" %
                                 (name, call, entry["parameter"],
                                  range_["bits"], range_["extension"],
                                  "hold" if kept else "do not hold"))
    return found


def differences(committed, measured, conventions=None):
    found = []
    conventions = kinds.conventions() if conventions is None else conventions
    for name in sorted(set(committed) | set(measured)):
        if name not in measured:
            found.append("%s: not measured" % name)
            continue
        if name not in committed:
            found.append("%s: measured but not committed" % name)
            continue
        old, new = committed[name], measured[name]
        rules = conventions.get(name, {}).get("requires", [])
        for side, data in (("committed", old), ("measured", new)):
            found += ["%s, %s: %s" % (name, side, line) for line in
                      contradictions(name, data, rules) +
                      pattern_faults(name, data)]
        for key in HEADER_KEYS:
            if old.get(key) != new.get(key):
                found.append("%s: %s was %r, is %r" %
                             (name, key, old.get(key), new.get(key)))
        patterned = "patterns" in old or "language" not in old
        for call in kinds.CALLS:
            old_entries = [read_by_routine(e, patterned)
                           for e in old.get(call, [])]
            new_entries = [read_by_routine(e, patterned)
                           for e in new.get(call, [])]
            if len(old_entries) != len(new_entries):
                found.append("%s: %s has %d parameters, was %d" %
                             (name, call, len(new_entries), len(old_entries)))
                continue
            for was, now in zip(old_entries, new_entries):
                for key in sorted(set(was) | set(now)):
                    if was.get(key) != now.get(key):
                        found.append("%s: %s %s: %s was %r, is %r" %
                                     (name, call, was.get("parameter"), key,
                                      was.get(key), now.get(key)))
    return found


def main():
    found = differences(load(sys.argv[1]), load(sys.argv[2]))
    for line in found:
        print("travel: " + line)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
