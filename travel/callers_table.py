"""The section "How each language hands over the values" in Markdown, from
web/travel/callers/*.json (travel/callers.py measures them):

  python3 travel/callers_table.py [<folder> [<output>]]
"""
import json
import os
import sys

HEADING = "How each language hands over the values"
# The registers the table shows, and the bits C's type gives them in a
# 32-bit register, which a routine built by clang takes as given.
SHOWN = ("Boolean", "Byte", "Integer", "Long", "Single")
C_RULE = {"Byte": ("8-31", "zero-extended"),
          "Integer": ("16-31", "sign-extended")}


def load(folder):
    with open(os.path.join(folder, "index.json"), encoding="utf-8") as source:
        names = json.load(source)
    languages = []
    for name in names:
        with open(os.path.join(folder, name + ".json"),
                  encoding="utf-8") as source:
            languages.append(json.load(source))
    return languages


def by_kind(language):
    return {entry["kind"]: entry for entry in language["PrintValues"]}


def cell(entry):
    ranges = ", ".join("%s %s" % (r["bits"].replace("-", "–"), r["extension"])
                       for r in entry["above"])
    return "`%s` in %s: %s" % (entry["bits"][2:], entry["location"], ranges)


def unlike_c(language):
    """The kinds whose register a routine built by clang misreads."""
    entries = by_kind(language)
    found = []
    for kind, (bits, rule) in C_RULE.items():
        ranges = {r["bits"]: r["extension"] for r in entries[kind]["above"]}
        if ranges.get(bits) != rule:
            found.append(kind)
    return found


def section(folder):
    languages = load(folder)
    lines = [
        "## " + HEADING, "",
        "Each language's edge-values program (`tests/callers/<language>`: "
        "Byte 255, Integer -1, Long -2147483648, Single -0.5), stopped under "
        "gdb at the first instruction of `PrintValues` on linux-x86_64 "
        "(System V AMD64). A cell gives the whole register, most significant "
        "byte first, and how each bit range above the value holds what is "
        "below it.", "",
        "| Language | How it calls | " + " | ".join(SHOWN) + " |",
        "|---|---|" + "---|" * len(SHOWN),
    ]
    for language in languages:
        entries = by_kind(language)
        lines.append("| %s | %s | %s |" % (
            language["language"], language["calls_through"],
            " | ".join(cell(entries[kind]) for kind in SHOWN)))
    misread = ["%s (%s)" % (language["language"],
                            " and ".join(unlike_c(language)))
               for language in languages if unlike_c(language)]
    lines += ["", (
        "A routine built by clang takes a Byte as zero-extended and an "
        "Integer as sign-extended to 32 bits and may use the register as it "
        "is, so %s would reach it as other values; the library reads only "
        "the bits that belong to each value." % _series(misread)
        if misread else
        "Every language extends the Byte and the Integer to 32 bits as C's "
        "types say, which a routine built by clang takes as given."), ""]
    return "\n".join(lines)


def _series(items):
    return items[0] if len(items) == 1 else (", ".join(items[:-1]) + " and " +
                                             items[-1])


def main(arguments):
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = arguments[0] if arguments else os.path.join(here, "web", "travel",
                                                         "callers")
    text = section(folder)
    if len(arguments) > 1:
        with open(arguments[1], "w", encoding="utf-8") as out:
            out.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main(sys.argv[1:])
