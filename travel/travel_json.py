"""Writes a platform's measurement in the layout of web/travel/*.json."""
import json
import os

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
