"""Writing an x86-64 vector register where gdb cannot.

gdb 13 writes the processor's extended state with the size of the features
it knows, and Linux takes only a buffer of the state's whole size. Where the
processor has more (AMX's 8 KiB of tile data), every write of an xmm register
fails with "Couldn't write extended state status: Bad address", and so does
every call of a function in the program, whose registers gdb restores after
it. assign() then writes the register's bytes through ptrace itself, from
gdb's own process, its tracer, with the size the kernel gives.
"""
import ctypes
import re

import gdb

PTRACE_GETREGSET = 0x4204
PTRACE_SETREGSET = 0x4205
NT_X86_XSTATE = 0x202
# In the standard XSAVE layout: xmm0 in the legacy area, and the header's
# bit map of the components the buffer holds, of which bit 1 is SSE's.
XMM_OFFSET = 160
XSTATE_BV_OFFSET = 512
SSE = 1 << 1
XMM = re.compile(r"xmm([0-9]|1[0-5])$")


class _Iovec(ctypes.Structure):
    _fields_ = [("base", ctypes.c_void_p), ("len", ctypes.c_size_t)]


_LIBC = ctypes.CDLL(None, use_errno=True)
_LIBC.ptrace.argtypes = [ctypes.c_long, ctypes.c_long, ctypes.c_void_p,
                         ctypes.c_void_p]
_LIBC.ptrace.restype = ctypes.c_long


def _ptrace(request, tid, iov):
    if _LIBC.ptrace(request, tid, NT_X86_XSTATE, ctypes.byref(iov)) != 0:
        raise gdb.GdbError("travel: ptrace of the extended state: errno %d"
                           % ctypes.get_errno())


def write_xmm(name, offset, data):
    """Writes data at the byte offset of the xmm register name of the
    selected thread, the rest of it unchanged."""
    number = int(XMM.match(name).group(1))
    if offset + len(data) > 16:
        raise gdb.GdbError("travel: %d bytes at %d of %s" %
                           (len(data), offset, name))
    tid = gdb.selected_thread().ptid[1]
    state = ctypes.create_string_buffer(1 << 16)
    iov = _Iovec(ctypes.addressof(state), len(state))
    _ptrace(PTRACE_GETREGSET, tid, iov)
    start = XMM_OFFSET + 16 * number + offset
    state[start:start + len(data)] = data
    ctypes.c_uint64.from_buffer(state, XSTATE_BV_OFFSET).value |= SSE
    _ptrace(PTRACE_SETREGSET, tid, iov)
    gdb.execute("maintenance flush register-cache", to_string=True)


def assign(expression, name, offset, data):
    """Runs gdb's assignment expression, which writes data (little-endian
    bytes) at the byte offset of register name; where gdb cannot write an
    xmm register, writes the bytes itself."""
    try:
        gdb.execute(expression, to_string=True)
    except gdb.error as error:
        if "extended state" not in str(error) or not XMM.match(name):
            raise
        write_xmm(name, offset, data)
