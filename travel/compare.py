"""Compares two measurements of where the values travel by what the routines
read, and prints each difference:

  python3 compare.py <committed web/travel> <measured web/travel>

For each parameter: its location, its form, the value's own bytes and, where
the bytes around them are an extension, the extension. The tools' versions
(measured_with) and the bytes around a value that were left as they were are
kept in the files but not compared: a point release of a debugger or an
emulator, or a register that held something else before, moves no value.
Exits 1 when a platform differs or is missing from either side.
"""
import json
import os
import sys

import travel_json
# What a platform says of itself that decides where its values are.
PLATFORM_KEYS = ("platform", "convention", "arguments_removed_by",
                 "stack_bias")


def read_bytes(entry):
    """The bytes the routine reads: the value's own and, when the bytes
    around them are an extension, those too."""
    bits = entry["bits"]
    width = travel_json.WIDTHS.get(entry["kind"])
    if width is None or not bits.startswith("0x"):
        return bits
    if entry.get("bytes_around") == "extended":
        return bits
    size = entry["size"]
    container = int(bits, 16)
    if entry.get("form") == "widened":
        width = 8
    rest = size - width
    if entry.get("form") == "high":
        value = container >> (8 * rest)
    else:
        value = container & ((1 << (8 * width)) - 1)
    return "0x%0*x" % (2 * width, value)


def read_by_routine(entry):
    """What decides what a routine reads through one parameter."""
    keys = ("parameter", "kind", "location", "size", "form", "written")
    found = {key: entry[key] for key in keys if key in entry}
    found["reads"] = read_bytes(entry)
    found["bytes_around"] = entry.get("bytes_around")
    return found


def load(folder):
    platforms = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith(".json") and name != "index.json":
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                platforms[name[:-5]] = json.load(f)
    return platforms


def differences(committed, measured):
    found = []
    for name in sorted(set(committed) | set(measured)):
        if name not in measured:
            found.append("%s: not measured" % name)
            continue
        if name not in committed:
            found.append("%s: measured but not committed" % name)
            continue
        old, new = committed[name], measured[name]
        for key in PLATFORM_KEYS:
            if old.get(key) != new.get(key):
                found.append("%s: %s was %r, is %r" %
                             (name, key, old.get(key), new.get(key)))
        for routine in ("PrintValues", "GetValues"):
            old_entries = [read_by_routine(e) for e in old.get(routine, [])]
            new_entries = [read_by_routine(e) for e in new.get(routine, [])]
            if len(old_entries) != len(new_entries):
                found.append("%s: %s has %d parameters, was %d" %
                             (name, routine, len(new_entries),
                              len(old_entries)))
                continue
            for was, now in zip(old_entries, new_entries):
                for key in sorted(set(was) | set(now)):
                    if was.get(key) != now.get(key):
                        found.append("%s: %s %s: %s was %r, is %r" %
                                     (name, routine, was.get("parameter"), key,
                                      was.get(key), now.get(key)))
    return found


def main():
    found = differences(load(sys.argv[1]), load(sys.argv[2]))
    for line in found:
        print("travel: " + line)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
