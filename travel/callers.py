"""How each language hands over the values: runs each language's edge-values
program (tests/callers/<language>, as the dev build's callers.<language> tests
left it built) under gdb on linux-x86_64, stops it at PrintValues's first
instruction and records the full register of each argument, with each bit
range outside the value marked as zero-extended, sign-extended or left as it
was. Writes web/travel/callers/<language>.json and, from every file of
web/travel, docs/travel.md, whose last section they are:

  python3 travel/callers.py [--check] [<build folder, default build/dev>]

With --check it measures again and fails when a language now hands over a
value elsewhere, in another form, with other bytes, or extends it otherwise
where it extends it at all; the debugger's version, bits left as they were
and the lanes of a vector register above a Single or Double (which libffi
fills from memory it does not clear) may differ.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import callers_table  # pylint: disable=wrong-import-position
import tables  # pylint: disable=wrong-import-position
import travel_json  # pylint: disable=wrong-import-position


def read_languages():
    """How each native language caller reaches PrintValues, as its
    tests/callers/<language>/caller.cmake says: {language: (name, calls
    through)}."""
    listing = subprocess.run(
        ["cmake", "-DPRINT=json", "-P",
         os.path.join(SOURCE, "tests", "cmake", "Callers.cmake")],
        stdin=subprocess.DEVNULL, capture_output=True, text=True, check=True)
    callers = json.loads(listing.stdout)
    return {language: (caller["name"], caller["calls_through"])
            for language, caller in callers.items() if not caller["wasi"]}


LANGUAGES = read_languages()
PLATFORM = "linux-x86_64"
CONVENTION = "System V AMD64"
FLOATS = {"Single", "Double"}


def cmake_list(text, name):
    match = re.search(r"set\(%s \[==\[(.*?)\]==\]\)" % name, text, re.S)
    return [item for item in match.group(1).split(";") if item] if match else []


def edge_command(build, language):
    """The edge program's command, its folder and its environment, as the
    callers.<language> test ran it."""
    script = os.path.join(build, "tests", "callers",
                          "callers.%s.cmake" % language)
    with open(script, encoding="utf-8") as source:
        text = source.read()
    work = cmake_list(text, "work")[0]
    environment = dict(os.environ, PREFIX=cmake_list(text, "prefix")[0])
    for assignment in cmake_list(text, "env"):
        name, value = assignment.split("=", 1)
        environment[name] = value
    command = cmake_list(text, "edge")
    if command[0] == "env":
        command = command[1:]
        while "=" in command[0]:
            name, value = command.pop(0).split("=", 1)
            environment[name] = value
    folder = os.path.join(work, "edge")
    if not os.path.isdir(folder):
        raise SystemExit("callers: %s is missing; run the dev workflow's "
                         "callers.%s test first" % (folder, language))
    return command, folder, environment


def extension(bits, start, end, is_float):
    """How bits start..end-1 of a register hold what is below them."""
    rest = (bits >> start) & ((1 << (end - start)) - 1)
    if rest == 0:
        return "zero-extended"
    sign = (bits >> (start - 1)) & 1
    if not is_float and sign and rest == (1 << (end - start)) - 1:
        return "sign-extended"
    return "left as it was"


def ranges(kind, width, size):
    """The bit ranges outside a value: up to 32 bits (where a narrow integer
    is widened to an int), to 64, and for a vector register the upper half."""
    bounds = [8 * width]
    if kind not in FLOATS and width < 4:
        bounds.append(32)
    if 8 * width < 64:
        bounds.append(64)
    if size == 16:
        bounds.append(128)
    return list(zip(bounds, bounds[1:]))


def entry(register):
    kind, width, size = register["kind"], register["width"], register["size"]
    bits = register["bits"]
    result = {"parameter": register["parameter"], "kind": kind,
              "location": register["location"], "size": size}
    if kind == "String":
        result.update(bits="&text", form="low")
        return result
    value = bits & ((1 << (8 * width)) - 1)
    result.update(bits="0x%0*x" % (2 * size, bits), form="low",
                  value="0x%0*x" % (2 * width, value))
    result["above"] = [
        {"bits": "%d-%d" % (start, end - 1),
         "extension": extension(bits, start, end, kind in FLOATS)}
        for start, end in ranges(kind, width, size)]
    return result


def measure(build, language):
    command, folder, environment = edge_command(build, language)
    with tempfile.TemporaryDirectory() as scratch:
        output = os.path.join(scratch, "registers.json")
        environment["CALLERS_OUTPUT"] = output
        # env finds the program on PATH and may run a script (a version
        # manager's shim); gdb follows it into the program it starts.
        debugged = [shutil.which("env") or "/usr/bin/env"] + command
        run = subprocess.run(
            ["gdb", "-nx", "-batch", "-x", os.path.join(HERE, "callers_gdb.py"),
             "--args"] + debugged, cwd=folder, env=environment,
            stdin=subprocess.DEVNULL, capture_output=True, text=True,
            timeout=300, check=False)
        if not os.path.exists(output):
            raise SystemExit("callers: %s could not be measured:\n%s%s" %
                             (language, run.stdout[-2000:], run.stderr[-2000:]))
        with open(output, encoding="utf-8") as source:
            found = json.load(source)
    name, calls = LANGUAGES[language]
    return {
        "language": name,
        "platform": PLATFORM,
        "convention": CONVENTION,
        "calls_through": calls,
        "called_from": found["called_from"],
        "measured_with": "gdb " + re.match(r"\d+\.\d+", found["gdb"]).group(0),
        "PrintValues": [entry(r) for r in found["registers"]],
    }


def differences(committed, measured):
    """What the check compares: locations, forms, the value's bytes, and
    each extension the committed file records as one."""
    found = []
    for key in ("language", "platform", "calls_through"):
        if committed.get(key) != measured.get(key):
            found.append("%s: %r, now %r" % (key, committed.get(key),
                                             measured.get(key)))
    pairs = zip(committed["PrintValues"], measured["PrintValues"])
    for old, new in pairs:
        where = old["parameter"]
        for key in ("location", "size", "form", "value"):
            if old.get(key) != new.get(key):
                found.append("%s %s: %r, now %r" % (where, key, old.get(key),
                                                    new.get(key)))
        for old_range, new_range in zip(old.get("above", []),
                                        new.get("above", [])):
            if (old["kind"] not in FLOATS and
                    old_range["extension"] != "left as it was" and
                    old_range != new_range):
                found.append("%s bits %s: %s, now %s" %
                             (where, old_range["bits"], old_range["extension"],
                              new_range["extension"]))
    return found


def main(arguments):
    check = bool(arguments) and arguments[0] == "--check"
    if check:
        arguments = arguments[1:]
    build = os.path.abspath(arguments[0] if arguments else
                            os.path.join(SOURCE, "build", "dev"))
    folder = os.path.join(SOURCE, "web", "travel", "callers")
    status = 0
    for language in LANGUAGES:
        measured = measure(build, language)
        path = os.path.join(folder, language + ".json")
        if check:
            with open(path, encoding="utf-8") as source:
                committed = json.load(source)
            found = differences(committed, measured)
            for line in found:
                print("callers: %s: %s" % (language, line), file=sys.stderr)
            status = status or bool(found)
            print("callers: %s %s" % (language, "differs" if found else "same"))
        else:
            os.environ["TRAVEL_OUTPUT"] = path
            travel_json.write(measured)
            print("callers: %s measured" % language)
    index = os.path.join(folder, "index.json")
    markdown = os.path.join(SOURCE, "docs", "travel.md")
    if check:
        # The committed section must be the one the committed files make.
        with open(markdown, encoding="utf-8") as source:
            if not source.read().endswith(callers_table.section(folder)):
                print("callers: docs/travel.md's last section is not what "
                      "the files in web/travel/callers make", file=sys.stderr)
                status = 1
    else:
        with open(index, "w", encoding="utf-8") as out:
            out.write(json.dumps(list(LANGUAGES)) + "\n")
        tables.write(os.path.dirname(folder), markdown)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
