"""How each language hands over the values: runs each language's programs (as
the dev build's callers.<language>.example tests left them built) under gdb on
linux-x86_64, stops them at PrintValues's first instruction, finds each value
among the general and vector registers by its value, with decoys where several
hold it, and records its whole register, each bit range outside the value named
in the model of travel/kinds.py. Two calls a language: its edge-values program
(tests/callers/<language>), whose values are constants in its code, and its
example (examples/<language>), whose values GetValues hands it at run time;
there the debugger replaces them, at GetValues's return, with the map's own
values (web/travel/kinds.json). Writes web/travel/callers/<language>.json and,
from every file of web/travel, docs/travel.md, whose last section they are:

  python3 travel/callers.py [--check] [<build folder, default build/dev>]

With --check it measures again and fails, as travel/compare.py compares,
when a language now hands over a value elsewhere, in another form, with
other bits around it, or against its convention's rule.

No point in a language's own code lets a debugger fill the registers just
before its call sets them up, as the platforms' caller does: each program is
run twice more alike, and a range that differs between the runs, which the
call cannot have written, is taken as left as it was. Garbage can agree
between two runs, though, so the check counts a range written with no
extension and one left as it was as one: no extension; and it leaves out the
lanes of a vector register above a Single or a Double, which libffi fills
from memory it does not clear, zeros in one run and other bits in the next.
"""
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import callers_table  # pylint: disable=wrong-import-position
import compare  # pylint: disable=wrong-import-position
import kinds  # pylint: disable=wrong-import-position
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
# The kinds a language declares with another signedness than C's: Fortran
# has no unsigned integer, and Java's byte is signed.
DECLARED = {"fortran": {"Byte": "signed"}, "java": {"Byte": "signed"}}
PLATFORM = "linux-x86_64"
CONVENTION = "System V AMD64"
FLOATS = kinds.FLOATS
# The edge-values programs' values, and the text GetValues hands out.
EDGE = {k["kind"]: int(k["edge"], 16) if k["width"] else k["edge"]
        for k in kinds.KINDS}
RUN_TIME = dict({k["kind"]: int(k["passed"], 16) for k in kinds.KINDS
                 if k["passed"]}, String="Test")


def cmake_list(text, name):
    match = re.search(r"set\(%s \[==\[(.*?)\]==\]\)" % name, text, re.S)
    return [item for item in match.group(1).split(";") if item] if match else []


def programs(build, language):
    """The edge program's and the example's commands, folders and
    environment, as the callers.<language>.example test ran them."""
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
    for folder in ("edge", "example"):
        if not os.path.isdir(os.path.join(work, folder)):
            raise SystemExit("callers: %s is missing; run the dev workflow's "
                             "callers.%s test first" % (work, language))
    with open(os.path.join(work, "last.sh"), encoding="utf-8") as source:
        last = shlex.split(source.read())
    # The example's run command, as a shell would take it: its variables
    # expanded, its assignments left to env, and no shell of its own, whose
    # fork gdb would not follow.
    last = [re.sub(r"\$\{?(\w+)\}?",
                   lambda m: environment.get(m.group(1), ""), word)
            for word in last]
    # env finds the program on PATH and may run a script (a version
    # manager's shim); gdb follows it into the program it starts.
    return {"PrintValues": ([shutil.which("env") or "/usr/bin/env"] + command,
                            os.path.join(work, "edge"), environment, False),
            "PrintValuesRunTime": ([shutil.which("env") or "/usr/bin/env"] +
                                   last,
                                   os.path.join(work, "example"), environment,
                                   True)}


def run(program, values=None, decoys=None):
    """One run under gdb: the registers at PrintValues's first instruction,
    and what the program printed."""
    command, folder, environment, replaces = program
    with tempfile.TemporaryDirectory() as scratch:
        output = os.path.join(scratch, "registers.json")
        environment = dict(environment, CALLERS_OUTPUT=output)
        environment.pop("CALLERS_SET", None)
        environment.pop("CALLERS_DECOYS", None)
        if replaces:
            environment["CALLERS_SET"] = json.dumps(
                {k: "%#x" % v for k, v in values.items() if k != "String"})
        if decoys:
            environment["CALLERS_DECOYS"] = json.dumps(decoys)
        result = subprocess.run(
            ["gdb", "-nx", "-batch", "-x", os.path.join(HERE, "callers_gdb.py"),
             "--args"] + command, cwd=folder, env=environment,
            stdin=subprocess.DEVNULL, capture_output=True, text=True,
            timeout=300, check=False)
        if not os.path.exists(output):
            raise SystemExit("callers: %s could not be measured:\n%s%s" %
                             (command, result.stdout[-2000:],
                              result.stderr[-2000:]))
        with open(output, encoding="utf-8") as source:
            found = json.load(source)
        found["printed"] = result.stdout
    return found


def last_printed(text):
    """The values of the last block PrintValues printed, by kind."""
    values = {}
    for line in text.splitlines():
        kind, _, shown = line.partition(": ")
        if kind in kinds.BY_KIND:
            values[kind] = shown
    return values


def candidates(found, kind, bits):
    """The registers that hold the value: its bits low in a general
    register, a Single's or a Double's low in a vector register, or a
    general register pointing at the text."""
    if kind == "String":
        return [n for n, t in found["texts"].items() if t == bits]
    width = kinds.width(kind)
    mask = (1 << (8 * width)) - 1
    vector = kind in FLOATS
    return [n for n, v in found["registers"].items()
            if n.startswith("xmm") == vector and v & mask == bits]


def locate(program, values):
    """Each kind's register: from one run, and where several registers hold
    a value, from a second with a decoy in each."""
    first = run(program, values)
    places = {kind: candidates(first, kind, bits)
              for kind, bits in values.items()}
    for kind, names in places.items():
        if not names:
            raise SystemExit("callers: %s is in no register" % kind)
    if all(len(names) == 1 for names in places.values()):
        return first, {k: n[0] for k, n in places.items()}
    # One decoy a register serves every kind it may be: a small number,
    # which a Byte, an Integer and a Long print alike; the first register
    # that may be the Boolean gets 0, which prints False.
    decoys = {}
    general = sorted({n for k, ns in places.items() if len(ns) > 1
                      and k not in FLOATS and k != "String" for n in ns})
    boolean = places["Boolean"]
    for number, name in enumerate(general):
        decoys[name] = 0 if len(boolean) > 1 and name == boolean[0] else (
            number + 1)
    for kind in FLOATS:
        if len(places[kind]) > 1:
            for number, name in enumerate(places[kind]):
                decoys[name] = (kind, 1000.0 + number)
    if len(places["String"]) > 1:
        for number, name in enumerate(places["String"]):
            decoys[name] = "text:d%d" % number
    shown = last_printed(run(program, values, decoys)["printed"])
    chosen = {}
    for kind, names in places.items():
        if len(names) == 1:
            chosen[kind] = names[0]
            continue
        if kind == "Boolean":
            continue
        match = [n for n in names if str(decoys[n] if kind not in FLOATS
                                         else decoys[n][1]).split(".")[0]
                 in shown.get(kind, "") or (kind == "String" and
                 decoys[n] == "text:" + shown.get(kind, ""))]
        if kind not in FLOATS and kind != "String":
            match = [n for n in names if shown.get(kind) == str(decoys[n])]
        if len(match) != 1:
            raise SystemExit("callers: %s printed %r, from none of %s" %
                             (kind, shown.get(kind), names))
        chosen[kind] = match[0]
    if "Boolean" not in chosen:
        if shown.get("Boolean") == "False":
            chosen["Boolean"] = boolean[0]
        else:
            # Only False tells a Boolean's register: 0 in one more each run.
            rest = [n for n in boolean[1:] if n not in chosen.values()]
            while len(rest) > 1:
                shown = last_printed(run(program, values,
                                         {rest[0]: 0})["printed"])
                rest = rest[:1] if shown.get("Boolean") == "False" else rest[1:]
            if not rest:
                raise SystemExit("callers: the Boolean is in none of %s" %
                                 boolean)
            chosen["Boolean"] = rest[0]
    return first, chosen


def entries(program, values, declared):
    found, chosen = locate(program, values)
    again = run(program, values)
    result = []
    for kind_info in kinds.KINDS:
        kind = kind_info["kind"]
        name = chosen[kind]
        size = 16 if name.startswith("xmm") else 8
        entry = {"parameter": kind_info["parameter"], "kind": kind,
                 "location": name, "size": size}
        if kind == "String":
            entry.update(bits="&text", form="low")
        else:
            runs = [found["registers"][name], again["registers"][name]]
            entry.update(bits="0x%0*x" % (2 * size, runs[0]), form="low")
            above = kinds.above(kind, size, runs, differing=kinds.LEFT,
                                signed={"signed": True, "unsigned": False}.get(
                                    declared.get(kind)))
            if above:
                entry["above"] = above
        result.append(entry)
    return result, found


def measure(build, language):
    calls = programs(build, language)
    name, calls_through = LANGUAGES[language]
    declared = DECLARED.get(language, {})
    result = {"language": name, "platform": PLATFORM, "convention": CONVENTION,
              "calls_through": calls_through}
    if declared:
        result["declared"] = declared
    for call, values in (("PrintValues", EDGE),
                         ("PrintValuesRunTime", RUN_TIME)):
        result[call], found = entries(calls[call], values, declared)
        result["called_from" if call == "PrintValues" else
               "run_time_called_from"] = found["called_from"]
        result["measured_with"] = "gdb " + re.match(r"\d+\.\d+",
                                                     found["gdb"]).group(0)
    return result


def summary(folder):
    """What the page says of the callers as a whole, as docs/travel.md says
    it: the languages whose calls a routine trusting the 32-bit extension
    misreads."""
    return {"clang": callers_table.clang_sentence(callers_table.load(folder))}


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
            found = compare.differences({language: committed},
                                        {language: measured})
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
        with open(os.path.join(folder, "summary.json"),
                  encoding="utf-8") as source:
            if json.load(source) != summary(folder):
                print("callers: web/travel/callers/summary.json is not what "
                      "the files in web/travel/callers make", file=sys.stderr)
                status = 1
    else:
        with open(index, "w", encoding="utf-8") as out:
            out.write(json.dumps(list(LANGUAGES)) + "\n")
        with open(os.path.join(folder, "summary.json"), "w",
                  encoding="utf-8") as out:
            out.write(json.dumps(summary(folder)) + "\n")
        tables.write(os.path.dirname(folder), markdown)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
