/* Hands PrintValues the extreme value of each kind, held in D variables of
 * the kinds of the module value_exchange in examples/d (found with -I and
 * built in with it), to show they cross the boundary intact. */
module edge;

import value_exchange;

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
