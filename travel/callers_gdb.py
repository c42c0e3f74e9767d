# A gdb script: stops a language's edge-values program at the first
# instruction of PrintValues, once the library is loaded, and writes the full
# register of each argument (System V AMD64) and the frame that called it as
# JSON to CALLERS_OUTPUT. travel/callers.py starts it with the program loaded.
import json
import os

import gdb

# Where System V AMD64 puts each of PrintValues's parameters, and the width
# of the value in it.
ARGUMENTS = [
    ("boolean", "Boolean", "rdi", 8, 4),
    ("byte", "Byte", "rsi", 8, 1),
    ("integer", "Integer", "rdx", 8, 2),
    ("long_value", "Long", "rcx", 8, 4),
    ("single", "Single", "xmm0", 16, 4),
    ("double_value", "Double", "xmm1", 16, 8),
    ("text", "String", "r8", 8, 8),
]


def register(name, size):
    mask = (1 << 64) - 1
    if size == 16:
        lanes = gdb.parse_and_eval("$%s.v2_int64" % name)
        return (int(lanes[1]) & mask) << 64 | (int(lanes[0]) & mask)
    return int(gdb.parse_and_eval("$" + name)) & mask


def print_values_address():
    """PrintValues in the library itself, not a caller's stub of that name."""
    for objfile in gdb.objfiles():
        if "libvalue_exchange" in os.path.basename(objfile.filename or ""):
            symbol = objfile.lookup_global_symbol("PrintValues")
            if symbol is not None:
                return int(symbol.value().address)
    return None


def caller_frame():
    """The code that made the call: its symbol, or none, and its file, or
    none at all for code a JIT wrote into memory of its own."""
    frame = gdb.newest_frame().older()
    if frame is None:
        return "?"
    pc = frame.pc()
    where = None
    with open("/proc/%d/maps" % gdb.selected_inferior().pid,
              encoding="utf-8") as maps:
        for line in maps:
            fields = line.split(None, 5)
            start, end = (int(a, 16) for a in fields[0].split("-"))
            if start <= pc < end:
                where = fields[5].strip() if len(fields) > 5 else ""
    if not where or not where.startswith("/"):
        return "code outside any file (written at run time)"
    where = os.path.basename(where)
    symbol = gdb.execute("info symbol %#x" % pc, to_string=True)
    if symbol.startswith("No symbol"):
        return "? in " + where
    return "%s in %s" % (symbol.split(" + ")[0].split(" in section")[0].strip(),
                         where)


def main():
    for setting in ("pagination off", "confirm off", "breakpoint pending on",
                    "print thread-events off"):
        gdb.execute("set " + setting)
    # Virtual machines take signals for their own ends (JVM, Mono, Go).
    gdb.execute("handle all nostop noprint pass", to_string=True)
    gdb.execute("catch load libvalue_exchange", to_string=True)
    gdb.execute("run", to_string=True)
    address = print_values_address()
    if address is None:
        raise gdb.GdbError("callers: no PrintValues in a loaded library")
    gdb.execute("delete", to_string=True)
    gdb.Breakpoint("*%#x" % address, internal=True)
    gdb.execute("continue", to_string=True)
    if int(gdb.parse_and_eval("$pc")) != address:
        raise gdb.GdbError("callers: the program did not stop in PrintValues")
    found = [{"parameter": parameter, "kind": kind, "location": location,
              "size": size, "width": width, "bits": register(location, size)}
             for parameter, kind, location, size, width in ARGUMENTS]
    result = {"gdb": gdb.VERSION, "called_from": caller_frame(),
              "registers": found}
    gdb.execute("kill", to_string=True)
    with open(os.environ["CALLERS_OUTPUT"], "w", encoding="utf-8") as out:
        json.dump(result, out)


main()
