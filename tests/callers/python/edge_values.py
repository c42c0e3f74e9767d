"""Edge values in ctypes' typed values, through the example's declarations."""

import value_exchange as vx

lib = vx.load()
lib.PrintValues(vx.Boolean(-1), vx.Byte(255), vx.Integer(-1),
                vx.Long(-2**31), vx.Single(-0.5), vx.Double(1e20), b"")
