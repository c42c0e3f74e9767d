-- Hands PrintValues the extreme value of each kind once, through the kinds
-- and routines of examples/luajit, which LUA_PATH finds.
local ffi = require("ffi")
local lib = require("value_exchange")

local boolean = ffi.new("Boolean", -1) -- any nonzero Boolean is true
local byte = ffi.new("Byte", 255)
local integer = ffi.new("Integer", -1)
local long_value = ffi.new("Long", -2147483648)
local single = ffi.new("Single", -0.5)
local double_value = ffi.new("Double", 1e20)
local text = ""

lib.PrintValues(boolean, byte, integer, long_value, single, double_value, text)
