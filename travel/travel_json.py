"""Writes a platform's measurement in the layout of web/travel/*.json."""
import json
import os

# The width in bytes of each kind's value; a String is passed as a pointer.
WIDTHS = {"Boolean": 4, "Byte": 1, "Integer": 2, "Long": 4, "Single": 4,
          "Double": 8}


def bytes_around(kind, width, container, size, how):
    """What the bytes around the value in its place hold, as read there:
    "extended" when they are the value's sign or zero extension, "left as
    they were" otherwise; None when the value fills its place."""
    if how == "widened":
        width = 8
    rest = size - width
    if rest <= 0:
        return None
    if how == "low":
        value = container & ((1 << (8 * width)) - 1)
        around = container >> (8 * width)
    else:
        value = container >> (8 * rest)
        around = container & ((1 << (8 * rest)) - 1)
    negative = value >> (8 * width - 1)
    if kind not in ("Single", "Double") and how == "low" and around in (
            0, ((1 << (8 * rest)) - 1) if negative else 0):
        return "extended"
    return "left as they were"


def write(result):
    # One line a parameter, so that a moved value is a one-line diff.
    lines = []
    for key, value in result.items():
        if isinstance(value, list):
            rows = ",\n".join("  " + json.dumps(entry) for entry in value)
            lines.append("%s: [\n%s\n ]" % (json.dumps(key), rows))
        else:
            lines.append("%s: %s" % (json.dumps(key), json.dumps(value)))
    with open(os.environ["TRAVEL_OUTPUT"], "w", encoding="utf-8") as out:
        out.write("{" + ",\n ".join(lines) + "}\n")
