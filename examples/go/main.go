// Command go-example obtains the seven values through GetValues, prints them,
// and hands them to PrintValues, which prints them again.
//
// The C compiler finds the header through CPATH and the library through
// LIBRARY_PATH, which hold any path; go splits pkg-config's output and
// CGO_LDFLAGS at every space. Go's linker flag -r, quoted for go, records the
// library's directory as the run path, so the program runs without
// LD_LIBRARY_PATH. With PREFIX set to where value-exchange is installed,
// build and run:
//
//	$ CPATH="$PREFIX/include" LIBRARY_PATH="$PREFIX/lib" go build -ldflags="-r '$PREFIX/lib'"
//	$ ./go-example
package main

// #cgo LDFLAGS: -lvalue_exchange
// #include <stdio.h>
// #include <stdlib.h>
// #include <value_exchange/value_exchange.h>
import "C"

import (
	"bufio"
	"errors"
	"fmt"
	"os"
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

func run() error {
	boolean, byteValue, integer, longValue, single, doubleValue, text :=
		GetValues()

	truth := "False"
	if boolean != 0 {
		truth = "True"
	}
	out := bufio.NewWriter(os.Stdout)
	fmt.Fprintf(out, "Boolean: %s\n", truth)
	fmt.Fprintf(out, "Byte: %d\n", byteValue)
	fmt.Fprintf(out, "Integer: %d\n", integer)
	fmt.Fprintf(out, "Long: %d\n", longValue)
	fmt.Fprintf(out, "Single: %.5f\n", float64(single))
	fmt.Fprintf(out, "Double: %.14f\n", doubleValue)
	fmt.Fprintf(out, "String: %s\n\n", text)
	// Empty Go's buffer before C writes to the same file; a failed write
	// anywhere above shows here.
	if err := out.Flush(); err != nil {
		return err
	}

	// os.Exit and returning from main skip C's exit, so nothing flushes C's
	// stdout later: PrintValues flushes its block itself.
	return PrintValues(boolean, byteValue, integer, longValue, single,
		doubleValue, text)
}

func main() {
	if err := run(); err != nil {
		fmt.Fprintf(os.Stderr, "go-example: write error: %v\n", err)
		os.Exit(1)
	}
}
