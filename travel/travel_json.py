"""Writes a platform's or a language's measurement in the layout of
web/travel/*.json, with each range around a value marked as its
convention's rule requires it or leaves it free (web/travel/conventions.json);
a measurement that contradicts a required extension is written all the same,
and said, so that travel/run.sh --check fails on it."""
import json
import os
import sys

import kinds


def write(result):
    rules = kinds.conventions().get(result.get("platform"), {}).get(
        "requires", [])
    for call in kinds.CALLS:
        for entry in result.get(call, []):
            for line in kinds.judge(result.get("platform"), entry, rules):
                print("travel: %s (%s)" % (line, call), file=sys.stderr)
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
