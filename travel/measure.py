# A gdb script: stops the measuring caller (caller.c) at the first
# instruction of GetValues and of PrintValues, finds each argument among the
# registers and the stack words on the caller's side of the stack pointer by
# its value, and writes what it found as JSON. travel/run.sh starts it, with the program
# already loaded and, for an emulator or wine, the remote target connected:
#   TRAVEL_OUTPUT       the JSON file to write
#   TRAVEL_PLATFORM     the platform's name in that file
#   TRAVEL_CONVENTION   the calling convention's name, as the table gives it
#   TRAVEL_RUNNER       the emulator and its version, or empty
#   TRAVEL_START        "run" to start the program, "continue" when it waits
#   TRAVEL_STDOUT       where the caller writes what PrintValues prints: its
#                       argument, a name in the current folder
#   TRAVEL_NOTE         how the platform was measured, when not as the others
import os
import re
import struct
import sys

import gdb

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kinds  # pylint: disable=wrong-import-position
import travel_json  # pylint: disable=wrong-import-position
import xstate  # pylint: disable=wrong-import-position

# The values caller.c passes to PrintValues, in parameter order: parameter,
# kind, size in bytes, and the bits the caller holds (the text is a pointer).
PRINTED = [(k["parameter"], k["kind"], k["width"],
            int(k["passed"], 16) if k["passed"] else None)
           for k in kinds.KINDS]
FLOATS = kinds.FLOATS
# The two patterns the places hold when the caller begins to set up a call:
# no byte of either is 00 or ff, and each, read as a Single or a Double, is
# an ordinary number, which a floating-point register holds exactly.
PATTERNS = ("0x5aa55aa55aa55aa55aa55aa55aa55aa5",
            "0x3cc33cc33cc33cc33cc33cc33cc33cc3")
STACK_BYTES = 256
DECOYS = 16


def fail(message):
    raise gdb.GdbError("travel: " + message)


def word_size():
    return gdb.lookup_type("void").pointer().sizeof


def big_endian():
    return "big endian" in gdb.execute("show endian", to_string=True)


def register_groups():
    groups = {}
    for line in gdb.execute("maint print register-groups",
                            to_string=True).splitlines()[1:]:
        fields = line.split()
        if len(fields) >= 6 and fields[0] != "''":
            groups[fields[0]] = fields[6].split(",") if len(fields) > 6 else []
    return groups


def registers(groups):
    """Every register gdb shows, cooked: (name, size, value, general)."""
    found = []
    for line in gdb.execute("maint print cooked-registers",
                            to_string=True).splitlines()[1:]:
        fields = line.split()
        if len(fields) < 7 or fields[0] == "''" or not fields[-1].startswith(
                "0x"):
            continue
        size = int(fields[4])
        if size == 0 or size > 16:
            continue
        group = groups.get(fields[0], [])
        if "system" in group:
            continue
        found.append((fields[0], size, int(fields[-1], 16), "general" in group))
    return found


def stack_pointer():
    return int(gdb.parse_and_eval("$sp")) & ((1 << (8 * word_size())) - 1)


class Stack:
    """Where the caller's stack words lie at a routine's first instruction.

    A stack pointer that is not a multiple of the word does not point at the
    stack: it carries a bias (SPARC V9's 2047), and the stack lies at the
    frame's address as the unwinder gives it. The stack grows away from
    main's frame (caller.c's travel_stack_mark): downward on most processors,
    upward on PA-RISC, where the caller's words lie below the stack pointer."""

    def __init__(self):
        self.sp = stack_pointer()
        self.bias = 0
        if self.sp % word_size():
            frame = re.search(r"frame at (0x[0-9a-f]+)",
                              gdb.execute("info frame", to_string=True))
            if not frame:
                fail("the stack pointer %#x is not a word's multiple, and "
                     "the frame's address is unknown" % self.sp)
            self.bias = int(frame.group(1), 16) - self.sp
        self.base = self.sp + self.bias
        mark = int(gdb.parse_and_eval("travel_stack_mark"))
        self.direction = 1 if mark > self.base else -1

    def slots(self, size):
        """Containers of `size` bytes, one a word: (location, value)."""
        start = self.base if self.direction > 0 else self.base - STACK_BYTES
        data = read(start, STACK_BYTES)
        order = "big" if big_endian() else "little"
        found = []
        for offset in range(0, STACK_BYTES - size + 1, word_size()):
            value = int.from_bytes(data[offset:offset + size], order)
            if self.direction > 0:
                found.append(("stack+%d" % offset, value))
            else:
                found.append(("stack-%d" % (STACK_BYTES - offset), value))
        return found

    def address(self, location):
        return self.base + int(location[len("stack"):])


def read(address, size):
    return gdb.selected_inferior().read_memory(address, size).tobytes()


def write(address, data):
    gdb.selected_inferior().write_memory(address, data)


def clean(bits, count):
    """True when the `count` bytes of `bits` are each 0x00 or 0xFF."""
    return all(((bits >> (8 * i)) & 0xFF) in (0, 0xFF) for i in range(count))


def form(kind, width, bits, container, size):
    """How a container of `size` bytes holds the value, or None. Around a
    narrow integer only an extension (bytes 0x00 or 0xFF) is taken, so that a
    stray byte does not pass for it; a float's bits are distinctive enough."""
    if size < width:
        return None
    mask = (1 << (8 * width)) - 1
    rest = size - width
    ok = (lambda bits_, count: True) if kind in FLOATS else clean
    if (container & mask) == bits and ok(container >> (8 * width), rest):
        return "low"
    if rest and (container >> (8 * rest)) == bits and ok(container, rest):
        return "high"
    if kind == "Single" and size >= 8:
        widened = struct.unpack(
            "<Q", struct.pack("<d", struct.unpack("<f", struct.pack("<I",
                                                                    bits))[0]))[0]
        if (container & ((1 << 64) - 1)) == widened and clean(
                container >> 64, size - 8):
            return "widened"
    return None


def hex_bits(value, size):
    return "0x%0*x" % (2 * size, value)


def find(kind, width, bits, regs, stack):
    """The places holding the value: registers of the general group for
    integers and pointers (the widest view), the others for floats (the
    narrowest view), then the stack. When there are several, a decoy in each
    tells the one the routine reads."""
    general = kind not in FLOATS
    places = []
    for wanted in (general, not general):
        matches = [(name, size, value, form(kind, width, bits, value, size))
                   for name, size, value, is_general in regs
                   if is_general == wanted]
        matches = [m for m in matches if m[3]]
        if matches:
            pick = max if general else min
            best = pick(m[1] for m in matches)
            places += [m for m in matches if m[1] == best]
            break
    slot = max(word_size(), width)
    for location, value in stack.slots(slot):
        how = form(kind, width, bits, value, slot)
        if how:
            places.append((location, slot, value, how))
    return places


def return_to_caller():
    """Runs to the return; the stack pointer there and the return address."""
    caller = gdb.selected_frame().older().pc()
    gdb.execute("tbreak *%#x" % caller, to_string=True)
    gdb.execute("continue", to_string=True)
    return stack_pointer(), caller


def removed_by(stack, return_word, sp_after, caller_pc):
    """Who takes the stack arguments away, from the stack pointer's move
    across the return: beyond the return address the callee popped, the
    callee removed them."""
    popped = (sp_after - stack.sp) * stack.direction
    if return_word == caller_pc:
        popped -= word_size()
    return "callee" if popped > 0 else "caller"


def variable(name):
    return gdb.parse_and_eval("travel_variables." + name)


def measure_get_values():
    regs = registers(register_groups())
    stack = Stack()
    word = word_size()
    order = "big" if big_endian() else "little"
    # What GetValues writes of each kind: its width, and for the String the
    # library's text, "Test" and its terminator.
    sizes = [k["width"] or 5 for k in kinds.KINDS]
    decoys = gdb.parse_and_eval("travel_decoys")
    decoy_size = decoys[0].type.sizeof
    decoy_base = int(decoys.address)
    decoy_offset = int(decoys[0]["value"].address) - decoy_base
    before = read(decoy_base, decoy_size * DECOYS)
    # Every place that holds a variable's address gets the address of a decoy
    # of its own: the decoy written shows which place GetValues read.
    candidates = []
    for parameter, kind, _, _ in PRINTED:
        target = int(variable(parameter)["value"].address)
        for name, size, value, how in find("pointer", word, target, regs,
                                           stack):
            if how != "low" or size != word:
                continue
            if len(candidates) == DECOYS:
                fail("more places hold the addresses than there are decoys")
            decoy = decoy_base + len(candidates) * decoy_size + decoy_offset
            candidates.append((parameter, kind, name, value))
            if name.startswith("stack"):
                write(stack.address(name), decoy.to_bytes(word, order))
            else:
                gdb.execute("set $%s = %#x" % (name, decoy), to_string=True)
    return_word = int.from_bytes(read(stack.base, word), order)
    sp_after, caller_pc = return_to_caller()
    after = read(decoy_base, decoy_size * DECOYS)
    for parameter, _, name, value in candidates:
        if name.startswith("stack"):
            write(stack.address(name), value.to_bytes(word, order))
        else:
            gdb.execute("set $%s = %#x" % (name, value), to_string=True)
    entries = []
    for index, (parameter, kind, _, _) in enumerate(PRINTED):
        written = []
        for number, (owner, _, name, _) in enumerate(candidates):
            start = number * decoy_size
            changed = [i for i in range(decoy_size)
                       if before[start + i] != after[start + i]]
            if owner == parameter and changed:
                written.append((name, changed[0] - decoy_offset,
                                changed[-1] - changed[0] + 1))
        if len(written) != 1:
            fail("GetValues wrote %s through %d places" % (parameter,
                                                           len(written)))
        name, offset, count = written[0]
        if offset != 0 or count != sizes[index]:
            fail("GetValues wrote %d bytes %d from where %s points" %
                 (count, offset, parameter))
        entries.append({"parameter": parameter, "kind": kind, "location": name,
                        "size": word, "bits": "&" + parameter,
                        "written": count})
    untouched = all(set(read(int(variable(p).address),
                             variable(p).type.sizeof)) == {0xEE}
                    for p, _, _, _ in PRINTED)
    if not untouched:
        fail("GetValues wrote to a variable whose address was replaced")
    return entries, removed_by(stack, return_word, sp_after,
                               caller_pc), stack


class PrintCall:
    """One of caller.c's places that call PrintValues, stopped three times:
    the first finds each value's place, and before the second and the third
    each place holds PATTERNS[0] and PATTERNS[1] from where the caller
    begins to set up the call (caller.c's travel_mark returns there)."""

    def __init__(self):
        self.entries = None
        self.places = None
        self.stack = None
        self.runs = []

    def measure_first(self):
        self.entries, self.removed, self.stack, self.places = (
            measure_print_values())

    def fill(self, pattern):
        """Puts the pattern in every place the first time found, whole."""
        order = "big" if big_endian() else "little"
        for name, size, _, _ in self.places:
            bits = kinds.pattern_of(pattern, size)
            if name.startswith("stack"):
                write(self.stack.address(name), bits.to_bytes(size, order))
            else:
                set_register(name, size, bits)

    def read_again(self):
        """Each place's bits at the routine's first instruction."""
        if stack_pointer() != self.stack.sp:
            fail("PrintValues's stack pointer moved between the calls")
        regs = {name: value for name, _, value, _ in registers(
            register_groups())}
        order = "big" if big_endian() else "little"
        found = []
        for name, size, _, _ in self.places:
            if name.startswith("stack"):
                found.append(int.from_bytes(
                    read(self.stack.address(name), size), order))
            else:
                found.append(regs[name])
        self.runs.append(found)

    def result(self):
        """The entries with each place's bits in the two runs with patterns
        (bits, bits_b) and the ranges around each value they show."""
        for index, entry in enumerate(self.entries):
            if entry["kind"] == "String":
                continue
            name, size, _, how = self.places[index]
            runs = [run[index] for run in self.runs]
            entry["bits"] = hex_bits(runs[0], size)
            entry["bits_b"] = hex_bits(runs[1], size)
            width = kinds.width(entry["kind"])
            value_bits = 8 * (8 if how == "widened" else width)
            mask = (1 << value_bits) - 1
            own = [(r >> (8 * size - value_bits)) if how == "high" else
                   r & mask for r in runs]
            wanted = int(self.entries[index]["value"], 16)
            if any(o != wanted for o in own):
                fail("%s was not in %s every time" % (entry["kind"], name))
            del entry["value"]
            patterns = [kinds.pattern_of(p, size) for p in PATTERNS]
            above = kinds.above(entry["kind"], size, runs, patterns, how)
            if above:
                entry["above"] = above
        return self.entries


def set_register(name, size, bits):
    """Writes a whole register, through an integer view of it where gdb
    has one, and else through its floating-point view, whose pattern is an
    ordinary number that converts exactly."""
    register = gdb.parse_and_eval("$" + name)
    kind = register.type.strip_typedefs()
    if kind.code == gdb.TYPE_CODE_INT or kind.code == gdb.TYPE_CODE_PTR:
        gdb.execute("set var $%s = %#x" % (name, bits), to_string=True)
        return
    path = int_lanes(register, size)
    if path is not None:
        field, lane, count = path
        for i in range(count):
            part = (bits >> (8 * lane * i)) & ((1 << (8 * lane)) - 1)
            xstate.assign("set var $%s%s[%d] = %#x" % (name, field, i, part),
                          name, lane * i, part.to_bytes(lane, "little"))
        return
    path = float_field(register, size)
    if path is None:
        fail("cannot fill %s with a pattern" % name)
    number = struct.unpack("<d" if size == 8 else "<f",
                           bits.to_bytes(size, "little"))[0]
    xstate.assign("set var $%s%s = %r" % (name, path, number), name, 0,
                  bits.to_bytes(size, "little"))


def int_lanes(value, size):
    """A view of a vector register as lanes of integers: (path, lane size,
    lanes), the widest lanes first."""
    kind = value.type.strip_typedefs()
    if kind.code != gdb.TYPE_CODE_UNION:
        return None
    best = None
    for field in kind.fields():
        inner = field.type.strip_typedefs()
        if inner.code == gdb.TYPE_CODE_ARRAY:
            target = inner.target().strip_typedefs()
            if (target.code == gdb.TYPE_CODE_INT and
                    inner.sizeof == size and target.sizeof <= 8 and
                    (best is None or target.sizeof > best[1])):
                best = ("." + field.name, target.sizeof,
                        size // target.sizeof)
        elif inner.code == gdb.TYPE_CODE_UNION:
            found = int_lanes(value[field.name], size)
            if found and (best is None or found[1] > best[1]):
                best = ("." + field.name + found[0],) + found[1:]
    return best


def measure_print_values():
    regs = registers(register_groups())
    stack = Stack()
    word = word_size()
    order = "big" if big_endian() else "little"
    text = int(gdb.parse_and_eval("&travel_text"))
    found = []
    decoys = []
    for parameter, kind, width, bits in PRINTED:
        if bits is None:
            width, bits = word, text
        places = find(kind, width, bits, regs, stack)
        if not places:
            fail("%s is in no register or stack slot" % parameter)
        found.append(places)
        if len(places) > 1:
            for index, place in enumerate(places):
                decoys.append((parameter, kind, place,
                               decoy(kind, place, index, len(decoys), stack)))
    return_word = int.from_bytes(read(stack.base, word), order)
    printed_from = printed_size()
    sp_after, caller_pc = return_to_caller()
    printed = printed_values(printed_from)
    entries = []
    chosen = []
    for (parameter, kind, width, bits), places in zip(PRINTED, found):
        if len(places) > 1:
            # The decoy that PrintValues printed shows the place it read.
            candidates = [p[0] for p in places]
            places = [place for owner, _, place, shown in decoys
                      if owner == parameter and shown == printed.get(kind)]
            if len(places) != 1:
                fail("PrintValues printed %s %r, from none of %s" %
                     (kind, printed.get(kind), candidates))
        name, size, value, how = places[0]
        chosen.append(places[0])
        entry = {"parameter": parameter, "kind": kind, "location": name,
                 "size": size, "bits": hex_bits(value, size), "form": how}
        if kind == "String":
            entry["bits"] = "&text"
        else:
            entry["value"] = hex_bits(bits if how != "widened" else
                                      widened_bits(bits), 8 if how ==
                                      "widened" else width)
        entries.append(entry)
    return entries, removed_by(stack, return_word, sp_after,
                               caller_pc), stack, chosen


def widened_bits(bits):
    return struct.unpack("<Q", struct.pack("<d", struct.unpack(
        "<f", struct.pack("<I", bits))[0]))[0]


def float_field(value, width):
    """A path from a register's value to a float element `width` bytes wide."""
    kind = value.type.strip_typedefs()
    if kind.code == gdb.TYPE_CODE_FLT:
        return "" if kind.sizeof == width else None
    if kind.code == gdb.TYPE_CODE_ARRAY:
        inner = float_field(value[0], width)
        return None if inner is None else "[0]" + inner
    if kind.code == gdb.TYPE_CODE_UNION:
        for field in kind.fields():
            inner = float_field(value[field.name], width)
            if inner is not None:
                return "." + field.name + inner
    return None


def decoy(kind, place, index, number, stack):
    """Puts a value of its own in one of the places that hold a value found
    in more than one, and returns how PrintValues prints it."""
    name, size, _, how = place
    word = word_size()
    order = "big" if big_endian() else "little"
    if kind == "Boolean":
        # Only False differs in print: the first place gets it.
        if index > 1:
            fail("the Boolean is in more than two places")
        value, shown = (0, "False") if index == 0 else (None, "True")
    elif kind == "String":
        slot = int(gdb.parse_and_eval("travel_decoys[%d].value" % number)
                   .address)
        label = "d%d" % number
        write(slot, label.encode() + b"\0")
        value, shown = slot, label
    elif kind == "Byte":
        value = 100 + number
        shown = str(value)
    else:
        value = 1000 + number
        shown = float(value)
    if value is None:
        return shown
    if name.startswith("stack"):
        width = {"Single": 4, "Double": 8, "String": word}.get(kind, size)
        if kind in FLOATS:
            bits = struct.unpack("<Q" if width == 8 else "<I",
                                 struct.pack("<d" if width == 8 else "<f",
                                             value))[0]
        else:
            bits = value
        if how == "high":
            bits <<= 8 * (size - width)
        write(stack.address(name), bits.to_bytes(size, order))
    elif kind in FLOATS:
        width = 8 if kind == "Double" or how == "widened" else 4
        register = gdb.parse_and_eval("$" + name)
        path = float_field(register, width)
        if path is not None and how != "high":
            xstate.assign("set var $%s%s = %d" % (name, path, value), name, 0,
                          struct.pack("<d" if width == 8 else "<f", value))
        elif register.type.strip_typedefs().code == gdb.TYPE_CODE_INT:
            # A float passed in an integer register (soft float): its bits.
            bits = struct.unpack("<Q" if width == 8 else "<I",
                                 struct.pack("<d" if width == 8 else "<f",
                                             value))[0]
            if how == "high":
                bits <<= 8 * (size - width)
            gdb.execute("set var $%s = %#x" % (name, bits), to_string=True)
        else:
            fail("cannot put a decoy %s in %s" % (kind, name))
    else:
        gdb.execute("set var $%s = %d" % (name, value), to_string=True)
    return shown


def printed_size():
    try:
        return os.path.getsize(os.environ["TRAVEL_STDOUT"])
    except OSError:
        return 0


def printed_values(start):
    """What PrintValues printed from the file's byte `start` on, by kind:
    numbers as numbers."""
    with open(os.environ["TRAVEL_STDOUT"], encoding="utf-8") as printed:
        printed.seek(start)
        lines = printed.read().splitlines()
    values = {}
    for line in lines:
        kind, _, shown = line.partition(": ")
        if kind not in [k for _, k, _, _ in PRINTED]:
            continue
        try:
            values[kind] = float(shown) if kind in FLOATS or kind in (
                "Integer", "Long") else shown
        except ValueError:
            values[kind] = shown
    return values


def break_at_entry(routine):
    """Breakpoints at every place a call may enter the routine: its address
    and, for a 64-bit POWER ELFv2 function, the entry past the two
    instructions that set the TOC pointer r2, which calls from within the
    same module take."""
    start = int(gdb.parse_and_eval("(unsigned long) &" + routine))
    entries = [start]
    code = gdb.execute("x/2i %#x" % start, to_string=True)
    if len(re.findall(r"\b(?:lis|addis|addi)\s+r2,", code)) == 2:
        entries.append(start + 8)
    return [gdb.Breakpoint("*%#x" % entry, internal=True) for entry in entries]


def stop_at(breakpoints, command):
    gdb.execute(command, to_string=True)
    pc = int(gdb.parse_and_eval("$pc"))
    if pc not in [int(b.location[1:], 16) for b in breakpoints]:
        fail("stopped at %#x, not at a routine's entry" % pc)
    for b in breakpoints:
        b.delete()


def main():
    gdb.execute("set pagination off")
    gdb.execute("set confirm off")
    start = os.environ["TRAVEL_START"]
    if start == "run":
        start += " " + os.path.basename(os.environ["TRAVEL_STDOUT"])
    stop_at(break_at_entry("GetValues"), start)
    get_values, get_removed, _ = measure_get_values()
    calls = {}
    for routine in ("PrintValues", "PrintValuesRunTime"):
        call = PrintCall()
        for time in range(3):
            stop_at(break_at_entry("travel_nothing"), "continue")
            return_to_caller()
            if time:
                call.fill(PATTERNS[time - 1])
            stop_at(break_at_entry("PrintValues"), "continue")
            if time == 0:
                call.measure_first()
            else:
                call.read_again()
        calls[routine] = call
    print_removed = calls["PrintValues"].removed
    stack = calls["PrintValues"].stack
    print_values = calls["PrintValues"].result()
    run_time = calls["PrintValuesRunTime"].result()
    gdb.execute("kill", to_string=True)
    # Only a routine with arguments on the stack shows who removes them.
    stacked = [removed for removed, entries in ((get_removed, get_values),
                                                (print_removed, print_values))
               if any(e["location"].startswith("stack") for e in entries)]
    if len(set(stacked)) > 1:
        fail("the routines' arguments are removed by %s" % stacked)
    debugger = ("gdb-multiarch" if "multiarch" in os.environ.get(
        "TRAVEL_DEBUGGER", "") else "gdb")
    with_ = "%s %s" % (debugger, re.match(r"\d+\.\d+", gdb.VERSION).group(0))
    if os.environ.get("TRAVEL_RUNNER"):
        with_ += ", " + os.environ["TRAVEL_RUNNER"]
    result = {
        "platform": os.environ["TRAVEL_PLATFORM"],
        "convention": os.environ["TRAVEL_CONVENTION"],
        "measured_with": with_,
        "arguments_removed_by": stacked[0] if stacked else
                                "nobody: no argument is on the stack",
    }
    result["byte_order"] = "big" if big_endian() else "little"
    if stack.bias:
        result["stack_bias"] = stack.bias
    if os.environ.get("TRAVEL_NOTE"):
        result["note"] = os.environ["TRAVEL_NOTE"]
    result["patterns"] = list(PATTERNS)
    result["PrintValues"] = print_values
    result["PrintValuesRunTime"] = run_time
    result["GetValues"] = get_values
    travel_json.write(result)


main()
