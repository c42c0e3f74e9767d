-- Calls the value-exchange shared library through LuaJIT's FFI.
--
-- Obtains the seven values through GetValues, prints them itself, then hands
-- them to PrintValues, which prints them again. With PREFIX set to where
-- value-exchange is installed, run it:
--   $ VALUE_EXCHANGE_LIBRARY="$PREFIX/lib/libvalue_exchange.so.1" luajit value_exchange.lua
--
-- Without VALUE_EXCHANGE_LIBRARY the dynamic loader's usual search finds
-- libvalue_exchange.so.1 (LD_LIBRARY_PATH="$PREFIX/lib", or the system's
-- paths). Another program may require("value_exchange") for the library with
-- the kinds and routines declared: main runs only when it is the program.
local module_name = ...
local ffi = require("ffi")

-- The seven kinds and both routines, as the header declares them, and the
-- C library's stdout stream, which PrintValues writes to.
ffi.cdef([[
typedef int32_t Boolean;
typedef uint8_t Byte;
typedef int16_t Integer;
typedef int32_t Long;
typedef float Single;
typedef double Double;

void GetValues(Boolean *boolean, Byte *byte, Integer *integer,
               Long *long_value, Single *single, Double *double_value,
               char *text);
void PrintValues(Boolean boolean, Byte byte, Integer integer,
                 Long long_value, Single single, Double double_value,
                 const char *text);

typedef struct FILE FILE;
extern FILE *stdout;
int ferror(FILE *stream);
char *strerror(int errnum);
]])

local path = os.getenv("VALUE_EXCHANGE_LIBRARY")
local lib = ffi.load((path and path ~= "") and path or "libvalue_exchange.so.1")

local TEXT_SIZE = 256

local function write_error(reason)
  io.stderr:write(arg[0]:match("[^/]*$"), ": write error: ", reason, "\n")
  os.exit(1)
end

local function main()
  local boolean = ffi.new("Boolean[1]")
  local byte = ffi.new("Byte[1]")
  local integer = ffi.new("Integer[1]")
  local long_value = ffi.new("Long[1]")
  local single = ffi.new("Single[1]")
  local double_value = ffi.new("Double[1]")
  local text = ffi.new("char[?]", TEXT_SIZE)
  lib.GetValues(boolean, byte, integer, long_value, single, double_value, text)

  -- string.format follows the C locale's decimal point: pin it to "C".
  os.setlocale("C", "numeric")
  local ok, reason = io.stdout:write(string.format(
    "Boolean: %s\nByte: %d\nInteger: %d\nLong: %d\nSingle: %.5f\n" ..
    "Double: %.14f\nString: %s\n\n",
    -- Lua counts 0 as true, so the Boolean is compared with 0 explicitly.
    boolean[0] ~= 0 and "True" or "False", byte[0], integer[0], long_value[0],
    single[0], double_value[0], ffi.string(text)))
  -- Flush before C writes, so this block is out, or its write error reported.
  if ok then ok, reason = io.stdout:flush() end
  if not ok then write_error(reason) end

  lib.PrintValues(boolean[0], byte[0], integer[0], long_value[0], single[0],
                  double_value[0], text)
  local errno = ffi.errno()
  -- PrintValues flushes C's stdout; a failed write leaves its error flag set.
  if ffi.C.ferror(ffi.C.stdout) ~= 0 then
    write_error(ffi.string(ffi.C.strerror(errno)))
  end
end

if module_name == "value_exchange" then
  return lib
end
main()
