# Hands PrintValues the extreme value of each kind once, through the module
# ValueExchange of examples/ruby, which RUBYLIB finds.

require "value_exchange"

boolean = -1 # any nonzero Boolean is true
byte = 255
integer = -1
long_value = -2_147_483_648
single = -0.5
double_value = 1e20
text = ""

ValueExchange.PrintValues(boolean, byte, integer, long_value, single,
                          double_value, text)
