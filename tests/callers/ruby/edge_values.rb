# Hands PrintValues the extreme value of each kind once, through Fiddle,
# declared as in examples/ruby. The library is VALUE_EXCHANGE_LIBRARY, else
# libvalue_exchange.so.1 from the dynamic loader's usual search.

require "fiddle"
require "fiddle/import"

module ValueExchange
  extend Fiddle::Importer

  path = ENV["VALUE_EXCHANGE_LIBRARY"]
  dlload(path.nil? || path.empty? ? "libvalue_exchange.so.1" : path)

  typealias "Boolean", "int32_t"
  typealias "Byte", "uint8_t"
  typealias "Integer", "int16_t"
  typealias "Long", "int32_t"
  typealias "Single", "float"
  typealias "Double", "double"

  extern "void PrintValues(Boolean, Byte, Integer, Long, Single, Double, " \
         "const char *)"
end

boolean = -1 # any nonzero Boolean is true
byte = 255
integer = -1
long_value = -2_147_483_648
single = -0.5
double_value = 1e20
text = ""

ValueExchange.PrintValues(boolean, byte, integer, long_value, single,
                          double_value, text)
