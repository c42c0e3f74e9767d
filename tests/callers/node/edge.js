// Hands PrintValues the extreme values of each kind, through the declarations
// of examples/node, which NODE_PATH finds; koffi converts each JavaScript
// number to the parameter's declared C type.
'use strict';

const {PrintValues} = require('value_exchange');

const boolean = -1;
const byte = 255;
const integer = -1;
const longValue = -2147483648;
const single = -0.5;
const double = 1e20;
const text = '';
PrintValues(boolean, byte, integer, longValue, single, double, text);
