# A gdb script: runs a language's program (its edge-values program, whose
# values are constants in its code, or its example, whose values GetValues
# hands it at run time), stops it at the first instruction of PrintValues
# once the library is loaded, and writes every general and vector register
# there, and the frame that called it, as JSON to CALLERS_OUTPUT;
# travel/callers.py finds the values among them by value. Its environment:
#   CALLERS_OUTPUT   the JSON file to write
#   CALLERS_SET      JSON {kind: bits}: the values to put, at GetValues'
#                    return, where GetValues wrote (the example's run-time
#                    values), or absent
#   CALLERS_DECOYS   JSON {register: decoy}: values to put in registers at
#                    PrintValues's first instruction, to tell which one it
#                    reads, or absent; a decoy "text:<s>" is the address of a
#                    new copy of <s>
import json
import os
import re
import struct
import sys

import gdb

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kinds  # pylint: disable=wrong-import-position
import xstate  # pylint: disable=wrong-import-position


def register_names():
    """The general and vector registers, by gdb's groups. gdb counts
    AVX-512's mask registers, k0 to k7, as general; no argument is passed in
    them."""
    names = []
    for line in gdb.execute("maint print register-groups",
                            to_string=True).splitlines()[1:]:
        fields = line.split()
        if len(fields) < 7 or fields[0] == "''":
            continue
        groups = fields[6].split(",")
        if ("general" in groups and int(fields[4]) == 8 and
                fields[0] not in ("rsp", "rip", "rbp") and
                not re.match(r"k[0-7]$", fields[0])) or (
                    ("vector" in groups or "sse" in groups) and
                    int(fields[4]) == 16 and
                    fields[0].startswith("xmm")):
            names.append(fields[0])
    return names


def read_register(name):
    mask = (1 << 64) - 1
    value = gdb.parse_and_eval("$" + name)
    if value.type.sizeof == 16:
        lanes = value["v2_int64"]
        return (int(lanes[1]) & mask) << 64 | (int(lanes[0]) & mask)
    return int(value) & mask


def library_symbol(name):
    """The routine in the library itself, not a caller's stub of that name."""
    for objfile in gdb.objfiles():
        if "libvalue_exchange" in os.path.basename(objfile.filename or ""):
            symbol = objfile.lookup_global_symbol(name)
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


def stop_at(address):
    gdb.execute("delete", to_string=True)
    gdb.Breakpoint("*%#x" % address, internal=True)
    gdb.execute("continue", to_string=True)
    if int(gdb.parse_and_eval("$pc")) != address:
        raise gdb.GdbError("callers: the program did not stop at %#x" % address)


# GetValues's parameters, by the names value_exchange.h gives them, and the
# size of what each points to, from web/travel/kinds.json; the text keeps
# what GetValues wrote.
POINTED = [(k["parameter"], k["kind"], k["width"]) for k in kinds.KINDS
           if k["width"]]


def set_run_time_values(values):
    """In GetValues, past its prologue: reads where each pointer points,
    runs to the return, and puts the values there."""
    frame = gdb.selected_frame()
    targets = [(int(frame.read_var(name)), kind, size)
               for name, kind, size in POINTED]
    caller = frame.older().pc()
    gdb.execute("delete", to_string=True)
    gdb.execute("tbreak *%#x" % caller, to_string=True)
    gdb.execute("continue", to_string=True)
    inferior = gdb.selected_inferior()
    for address, kind, size in targets:
        bits = int(values[kind], 16)
        inferior.write_memory(address, bits.to_bytes(size, "little"))


def far_end_of_stack(size):
    """Room for size bytes that the rest of the call leaves alone, found
    without calling a function of the program (which gdb cannot do where it
    cannot write the extended state, xstate.py): the far end of the stack
    the call runs on, at least 32 KiB beyond its stack pointer."""
    sp = int(gdb.parse_and_eval("(unsigned long) $sp"))
    with open("/proc/%d/maps" % gdb.selected_inferior().pid,
              encoding="utf-8") as maps:
        for line in maps:
            span, permissions = line.split()[:2]
            start, end = (int(bound, 16) for bound in span.split("-"))
            if start <= sp < end and "w" in permissions:
                if sp - start < 32 * 1024 + size:
                    break
                return start
    raise gdb.GdbError("callers: no room for a decoy text below the stack "
                       "pointer %#x" % sp)


def put_decoys(decoys):
    inferior = gdb.selected_inferior()
    texts = {name: decoy[len("text:"):].encode() + b"\0"
             for name, decoy in decoys.items()
             if isinstance(decoy, str) and decoy.startswith("text:")}
    if texts:
        address = far_end_of_stack(sum(len(text) for text in texts.values()))
    for name, decoy in decoys.items():
        if name in texts:
            inferior.write_memory(address, texts[name])
            gdb.execute("set var $%s = %#x" % (name, address), to_string=True)
            address += len(texts[name])
        elif name.startswith("xmm"):
            kind, value = decoy
            data = struct.pack("<f" if kind == "Single" else "<d",
                               value).ljust(8, b"\0")
            xstate.assign("set var $%s.v2_int64[0] = %#x" %
                          (name, int.from_bytes(data, "little")), name, 0, data)
        else:
            gdb.execute("set var $%s = %#x" % (name, decoy), to_string=True)


def main():
    for setting in ("pagination off", "confirm off", "breakpoint pending on",
                    "print thread-events off"):
        gdb.execute("set " + setting)
    # Virtual machines take signals for their own ends (JVM, Mono, Go).
    gdb.execute("handle all nostop noprint pass", to_string=True)
    gdb.execute("catch load libvalue_exchange", to_string=True)
    # What the program prints goes to gdb's own standard output, which
    # travel/callers.py reads: a redirection would start it through a shell,
    # whose exec of a second program loses the catchpoint.
    gdb.execute("run", to_string=True)
    print_values = library_symbol("PrintValues")
    if print_values is None:
        raise gdb.GdbError("callers: no PrintValues in a loaded library")
    if os.environ.get("CALLERS_SET"):
        stop_at(library_symbol("GetValues"))
        # Past the prologue, to the body's first line, where the debugging
        # information places the parameters.
        gdb.execute("next", to_string=True)
        set_run_time_values(json.loads(os.environ["CALLERS_SET"]))
    stop_at(print_values)
    registers = {name: read_register(name) for name in register_names()}
    texts = {}
    inferior = gdb.selected_inferior()
    for name, value in registers.items():
        if name.startswith("xmm"):
            continue
        try:
            texts[name] = inferior.read_memory(value, 64).tobytes().split(
                b"\0")[0].decode("latin-1")
        except (gdb.MemoryError, gdb.error, OverflowError, ValueError):
            pass
    result = {"gdb": gdb.VERSION, "called_from": caller_frame(),
              "registers": registers, "texts": texts}
    if os.environ.get("CALLERS_DECOYS"):
        put_decoys(json.loads(os.environ["CALLERS_DECOYS"]))
    gdb.execute("delete", to_string=True)
    gdb.execute("continue", to_string=True)
    with open(os.environ["CALLERS_OUTPUT"], "w", encoding="utf-8") as out:
        json.dump(result, out)


main()
