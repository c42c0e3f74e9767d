/* The library's seven kinds and its two routines, as its header declares
 * them, for main.d and for any other program that imports this module. */
module value_exchange;

alias Boolean = int;  // zero is false
alias Byte = ubyte;
alias Integer = short;
alias Long = int;  // D's long is 64 bits: C's int32_t is D's int
alias Single = float;
alias Double = double;

extern (C) void GetValues(Boolean* boolean, Byte* byteValue,
        Integer* integer, Long* longValue, Single* single,
        Double* doubleValue, char* text);
extern (C) void PrintValues(Boolean boolean, Byte byteValue, Integer integer,
        Long longValue, Single single, Double doubleValue, const(char)* text);
