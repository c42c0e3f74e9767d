-- Hands PrintValues the extreme value of each kind once, through LuaJIT's
-- FFI, declared as in examples/luajit. The library is VALUE_EXCHANGE_LIBRARY,
-- else libvalue_exchange.so.1 from the dynamic loader's usual search.
local ffi = require("ffi")

ffi.cdef([[
typedef int32_t Boolean;
typedef uint8_t Byte;
typedef int16_t Integer;
typedef int32_t Long;
typedef float Single;
typedef double Double;

void PrintValues(Boolean boolean, Byte byte, Integer integer,
                 Long long_value, Single single, Double double_value,
                 const char *text);
]])

local path = os.getenv("VALUE_EXCHANGE_LIBRARY")
local lib = ffi.load((path and path ~= "") and path or "libvalue_exchange.so.1")

local boolean = ffi.new("Boolean", -1) -- any nonzero Boolean is true
local byte = ffi.new("Byte", 255)
local integer = ffi.new("Integer", -1)
local long_value = ffi.new("Long", -2147483648)
local single = ffi.new("Single", -0.5)
local double_value = ffi.new("Double", 1e20)
local text = ""

lib.PrintValues(boolean, byte, integer, long_value, single, double_value, text)
