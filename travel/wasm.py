"""Where the arguments travel in WebAssembly, where no debugger stops a call:
each routine's type is read from the module (wabt's wasm-objdump), so that
parameter N of the C function is the WebAssembly function's parameter N, and
the bits of each from what the measuring caller, compiled to WebAssembly,
pushes before its calls: the constants of travel_constants, and the loads
of travel_run_time, whose instruction says how the value read from memory
fills its i32 (i32.load8_u zero-extends, i32.load16_s sign-extends). A
WebAssembly value has no bits that a call could leave as they were: the
pushed value is the whole parameter. GetValues' writes are checked in a real
call under Node.js (writes.mjs).

  python3 wasm.py value_exchange.wasm travel_caller.wasm

with TRAVEL_OUTPUT, TRAVEL_PLATFORM and TRAVEL_CONVENTION as for measure.py.
"""
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kinds  # pylint: disable=wrong-import-position
import travel_json  # pylint: disable=wrong-import-position

PARAMETERS = [(k["parameter"], k["kind"]) for k in kinds.KINDS]
# How each load fills its value: bits read, and whether they are sign-
# or zero-extended.
LOADS = {"i32.load8_u": (8, False), "i32.load8_s": (8, True),
         "i32.load16_u": (16, False), "i32.load16_s": (16, True),
         "i32.load": (32, False), "i64.load": (64, False),
         "f32.load": (32, False), "f64.load": (64, False)}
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


def function_lines(caller, function):
    """The disassembly of one function of the caller, a line an
    instruction."""
    lines = []
    inside = False
    for line in objdump("-d", caller).splitlines():
        if re.match(r"[0-9a-f]+ func\[\d+\] <", line):
            inside = ("<%s>:" % function) in line
            continue
        if inside and (not lines or lines[-1] != line):
            lines.append(line)
    if not lines:
        raise SystemExit("travel: the caller has no function " + function)
    return lines


def extend(bits, count, signed):
    value = bits & ((1 << count) - 1)
    if signed and value >> (count - 1) & 1:
        value |= ((1 << 32) - 1) ^ ((1 << count) - 1)
    return value


def run_time_values(caller, function):
    """The values pushed before the function's call of PrintValues, each as
    its instruction makes it: (type, bits). A load's bits are the variable's
    value as caller.c sets it, filled as the load says."""
    lines = function_lines(caller, function)
    call = next(i for i, line in enumerate(lines)
                if re.search(r"\|\s+call \d+ <(?:env\.)?PrintValues>", line))
    start = max(i for i, line in enumerate(lines[:call])
                if "call_indirect" in line) + 1
    stack = []
    for line in lines[start:call]:
        match = re.match(
            r"\s*[0-9a-f]+: ((?:[0-9a-f]{2} )+)\s*\|\s+([\w.]+)", line)
        if not match:
            raise SystemExit("travel: cannot read %s" % line.strip())
        op = match.group(2)
        if op.endswith(".const"):
            data = bytes.fromhex(match.group(1))[1:]
            kind = op.split(".")[0]
            bits = (leb(data, signed=True) & ((1 << (8 * SIZES[kind])) - 1)
                    if kind in ("i32", "i64") else
                    int.from_bytes(data, "little"))
            stack.append((kind, bits, None))
        elif op in LOADS:
            stack.pop()
            stack.append((op.split(".")[0], None, op))
        else:
            raise SystemExit("travel: %s pushes its argument with %s" %
                             (function, op))
    if len(stack) != len(PARAMETERS):
        raise SystemExit("travel: %s pushes %d values" % (function, len(stack)))
    found = []
    for (parameter, kind), (wasm_type, bits, load) in zip(PARAMETERS, stack):
        if load is not None:
            count, signed = LOADS[load]
            passed = int(kinds.BY_KIND[kind]["passed"], 16)
            bits = passed if count >= 32 else extend(passed, count, signed)
        found.append((wasm_type, bits))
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
        "No debugger stops a WebAssembly call, and it has no registers or "
        "stack in view: the routines' types are read from the module, the "
        "values from the caller's own code (the constants it pushes, and the "
        "loads that fill each value read at run time), and GetValues' writes "
        "are checked in a call under Node.js.")
    result["byte_order"] = "little"
    for routine in ("PrintValues", "PrintValuesRunTime", "GetValues"):
        if routine == "GetValues":
            constants = pushed(caller, routine)
        else:
            constants = run_time_values(caller, {
                "PrintValues": "travel_constants",
                "PrintValuesRunTime": "travel_run_time"}[routine])
        if [kind for kind, _ in constants] != types[routine.replace(
                "RunTime", "")]:
            raise SystemExit("travel: %s pushes %s for the type %s" %
                             (routine, constants,
                              types[routine.replace("RunTime", "")]))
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
                above = ([] if kind == "String" else
                         kinds.above(kind, size, [bits]))
                if above:
                    entry["above"] = above
            entries.append(entry)
        result[routine] = entries
    travel_json.write(result)


main()
