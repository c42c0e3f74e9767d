# LuaJIT declares the routines with ffi.cdef.
value_exchange_caller(
  NAME "LuaJIT"
  CALLS_THROUGH "LuaJIT's FFI call stub"
  PACKAGES luajit
  TOOLS luajit
  EXAMPLE value_exchange.lua
  EDGE env LUA_PATH=<example>/?.lua VALUE_EXCHANGE_LIBRARY=<library>
           luajit edge_values.lua)
