// Command go-edge-caller calls PrintValues once with values at the edges of
// their kinds: a true other than 1, the largest Byte, a negative Integer, the
// smallest Long, a negative Single, a Double beyond 64-bit integers, and
// empty text. Built like examples/go.
package main

// #cgo LDFLAGS: -lvalue_exchange
// #include <stdlib.h>
// #include <value_exchange/value_exchange.h>
import "C"

import "unsafe"

type (
	Boolean = int32
	Byte    = uint8
	Integer = int16
	Long    = int32
	Single  = float32
	Double  = float64
)

func PrintValues(boolean Boolean, byteValue Byte, integer Integer,
	longValue Long, single Single, doubleValue Double, text string) {
	ctext := C.CString(text)
	defer C.free(unsafe.Pointer(ctext))
	C.PrintValues(C.Boolean(boolean), C.Byte(byteValue), C.Integer(integer),
		C.Long(longValue), C.Single(single), C.Double(doubleValue), ctext)
}

func main() {
	var (
		boolean     Boolean = -1
		byteValue   Byte    = 255
		integer     Integer = -1
		longValue   Long    = -2147483648
		single      Single  = -0.5
		doubleValue Double  = 1e20
		text                = ""
	)
	PrintValues(boolean, byteValue, integer, longValue, single, doubleValue,
		text)
}
