// Package valueexchange holds the library's seven kinds in Go's own types
// and its two routines, for the command in the folder above and for any
// other program that imports it.
package valueexchange

// #cgo LDFLAGS: -lvalue_exchange
// #include <stdio.h>
// #include <stdlib.h>
// #include <value_exchange/value_exchange.h>
import "C"

import (
	"errors"
	"unsafe"
)

// The seven kinds in Go's own types, as wide as the header makes them.
type (
	Boolean = int32 // 32 bits, not Go's bool
	Byte    = uint8
	Integer = int16
	Long    = int32 // the library's Long is int32_t, whatever C's long is
	Single  = float32
	Double  = float64
)

// GetValues returns the seven values the library's GetValues writes.
func GetValues() (Boolean, Byte, Integer, Long, Single, Double, string) {
	var (
		boolean     C.Boolean
		byteValue   C.Byte
		integer     C.Integer
		longValue   C.Long
		single      C.Single
		doubleValue C.Double
		text        [256]C.char
	)
	C.GetValues(&boolean, &byteValue, &integer, &longValue, &single,
		&doubleValue, &text[0])
	return Boolean(boolean), Byte(byteValue), Integer(integer),
		Long(longValue), Single(single), Double(doubleValue),
		C.GoString(&text[0])
}

// PrintValues passes the seven values to the library's PrintValues and
// reports whether C's stdout took its block.
func PrintValues(boolean Boolean, byteValue Byte, integer Integer,
	longValue Long, single Single, doubleValue Double, text string) error {
	ctext := C.CString(text)
	defer C.free(unsafe.Pointer(ctext))
	_, err := C.PrintValues(C.Boolean(boolean), C.Byte(byteValue),
		C.Integer(integer), C.Long(longValue), C.Single(single),
		C.Double(doubleValue), ctext)
	if C.ferror(C.stdout) == 0 {
		return nil
	}
	if err == nil { // errno is the reason, when the C library left one
		err = errors.New("cannot write standard output")
	}
	return err
}
