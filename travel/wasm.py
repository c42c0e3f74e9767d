"""Where the arguments travel in WebAssembly, where no debugger stops a call:
each routine's type is read from the module (wabt's wasm-objdump), so that
parameter N of the C function is the WebAssembly function's parameter N, and
the bits of each are read from the constants that the measuring caller,
compiled to WebAssembly, pushes before its call. GetValues' writes are
checked in a real call under Node.js (writes.mjs).

  python3 wasm.py value_exchange.wasm travel_caller.wasm

with TRAVEL_OUTPUT, TRAVEL_PLATFORM and TRAVEL_CONVENTION as for measure.py.
"""
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import travel_json  # pylint: disable=wrong-import-position

PARAMETERS = [("boolean", "Boolean"), ("byte", "Byte"), ("integer", "Integer"),
              ("long_value", "Long"), ("single", "Single"),
              ("double_value", "Double"), ("text", "String")]
SIZES = {"i32": 4, "i64": 8, "f32": 4, "f64": 8}


def objdump(*args):
    return subprocess.run(["wasm-objdump", *args], check=True,
                          capture_output=True, text=True).stdout


def routine_types(module):
    """Each exported routine's parameter types, from the module's sections."""
    text = objdump("-x", module)
    types = dict(re.findall(r"- type\[(\d+)\] \(([^)]*)\)", text))
    functions = dict(re.findall(r"- func\[(\d+)\] sig=(\d+)", text))
    exports = dict(re.findall(r"- func\[(\d+)\] <[^>]*> -> \"(\w+)\"", text))
    found = {}
    for index, name in exports.items():
        if name in ("GetValues", "PrintValues"):
            found[name] = [t.strip() for t in types[functions[index]].split(",")]
    return found


def leb(data, signed):
    value = shift = 0
    for byte in data:
        value |= (byte & 0x7F) << shift
        shift += 7
    if signed and data[-1] & 0x40:
        value -= 1 << shift
    return value


def pushed(caller, routine):
    """The constants pushed just before the caller's call of the routine:
    (type, bits) each, in parameter order."""
    lines = objdump("-d", caller).splitlines()
    for number, line in enumerate(lines):
        # The call may be indented, inside a block of the caller's.
        if re.search(r"\|\s+call \d+ <%s>" % routine, line):
            before = lines[number - 7:number]
            break
    else:
        raise SystemExit("travel: the caller does not call " + routine)
    found = []
    for line in before:
        match = re.match(
            r"\s*[0-9a-f]+: ((?:[0-9a-f]{2} )+)\s*\|\s+(\w+)\.const", line)
        if not match:
            raise SystemExit("travel: %s's argument is not a constant: %s" %
                             (routine, line.strip()))
        data = bytes.fromhex(match.group(1))[1:]
        kind = match.group(2)
        if kind in ("i32", "i64"):
            bits = leb(data, signed=True) & ((1 << (8 * SIZES[kind])) - 1)
        else:
            bits = int.from_bytes(data, "little")
        found.append((kind, bits))
    return found


def main():
    module, caller = sys.argv[1:3]
    types = routine_types(module)
    written = json.loads(subprocess.run(
        ["node", "--no-warnings", os.path.join(os.path.dirname(
            os.path.abspath(__file__)), "writes.mjs"), module],
        check=True, capture_output=True, text=True).stdout)
    result = {"platform": os.environ["TRAVEL_PLATFORM"],
              "convention": os.environ["TRAVEL_CONVENTION"]}
    version = re.search(r"\d+\.\d+", objdump("--version")).group(0)
    node = re.search(r"v(\d+)", subprocess.run(
        ["node", "--version"], check=True, capture_output=True,
        text=True).stdout).group(1)
    result["measured_with"] = "wabt %s, Node.js %s" % (version, node)
    result["arguments_removed_by"] = (
        "nobody: the parameters are the called function's locals")
    result["note"] = (
        "No debugger stops a WebAssembly call at a register or stack: the "
        "routines' types are read from the module, the bits from the "
        "constants the caller pushes before each call, and GetValues' writes "
        "are checked in a call under Node.js.")
    for routine in ("PrintValues", "GetValues"):
        constants = pushed(caller, routine)
        if [kind for kind, _ in constants] != types[routine]:
            raise SystemExit("travel: %s pushes %s for the type %s" %
                             (routine, constants, types[routine]))
        entries = []
        for index, ((parameter, kind), (wasm_type, bits)) in enumerate(
                zip(PARAMETERS, constants)):
            size = SIZES[wasm_type]
            entry = {"parameter": parameter, "kind": kind,
                     "location": "param %d (%s)" % (index, wasm_type),
                     "size": size}
            if routine == "GetValues":
                entry["bits"] = "&" + parameter
                entry["written"] = written[index]
            else:
                entry["bits"] = ("&text" if kind == "String" else
                                 "0x%0*x" % (2 * size, bits))
                entry["form"] = "low"
                around = (None if kind == "String" else travel_json.bytes_around(
                    kind, travel_json.WIDTHS[kind], bits, size, "low"))
                if around:
                    entry["bytes_around"] = around
            entries.append(entry)
        result[routine] = entries
    travel_json.write(result)


main()
