/* Hands PrintValues the extreme value of each kind, held in D variables of
 * the types the example uses, to show they cross the boundary intact.
 *   gdc edge.d -LP/lib -Wl,-rpath,P/lib -lvalue_exchange -o d-edge */
module edge;

alias Boolean = int;
alias Byte = ubyte;
alias Integer = short;
alias Long = int;  // not D's long, which is 64 bits
alias Single = float;
alias Double = double;

extern (C) void PrintValues(Boolean boolean, Byte byteValue, Integer integer,
        Long longValue, Single single, Double doubleValue, const(char)* text);

void main()
{
    Boolean boolean = -1;  // any nonzero value is true
    Byte byteValue = 255;
    Integer integer = -1;
    Long longValue = -2147483648;
    Single single = -0.5f;
    Double doubleValue = 1e20;
    const(char)* text = "";  // D string literals end with a hidden zero

    PrintValues(boolean, byteValue, integer, longValue, single, doubleValue,
            text);
}
