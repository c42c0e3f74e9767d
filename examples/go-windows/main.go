//go:build windows

// Command go-windows-example loads the library's DLL on Windows, obtains the
// seven values through GetValues, prints them, and hands them to PrintValues,
// which prints them again. It is pure Go: no cgo, no C compiler, the DLL
// loaded at run time through the syscall package.
//
// Build it for the zip it goes with, on any machine with Go 1.19 or newer:
//
//	GOOS=windows GOARCH=386 go build     # value-exchange-<version>-win32.zip
//	GOOS=windows GOARCH=amd64 go build   # value-exchange-<version>-win64.zip
//
// and run go-windows-example.exe with the zip's bin\libvalue_exchange.dll
// beside it or on PATH, or with VALUE_EXCHANGE_LIBRARY naming the DLL.
package main

import (
	"bufio"
	"fmt"
	"math"
	"os"
	"runtime"
	"syscall"
	"unsafe"
)

// The seven kinds in Go's own types, as wide as the header makes them.
type (
	Boolean = int32 // 32 bits, not Go's bool
	Byte    = uint8
	Integer = int16
	Long    = int32
	Single  = float32
	Double  = float64
)

// The routines are cdecl on 32-bit Windows. The syscall package's calls
// restore the stack pointer after the call, so they serve cdecl as well as
// stdcall.
var (
	library     = syscall.NewLazyDLL(libraryPath())
	getValues   = library.NewProc("GetValues")
	printValues = library.NewProc("PrintValues")
)

func libraryPath() string {
	if path := os.Getenv("VALUE_EXCHANGE_LIBRARY"); path != "" {
		return path
	}
	return "libvalue_exchange.dll"
}

// An argument slot is a uintptr: 32 bits on 386, 64 on amd64.
const slotBits = 32 << (^uintptr(0) >> 63)

// GetValues returns the seven values the DLL's GetValues writes.
func GetValues() (Boolean, Byte, Integer, Long, Single, Double, string) {
	var (
		boolean     Boolean
		byteValue   Byte
		integer     Integer
		longValue   Long
		single      Single
		doubleValue Double
		text        [256]byte
	)
	getValues.Call(uintptr(unsafe.Pointer(&boolean)),
		uintptr(unsafe.Pointer(&byteValue)), uintptr(unsafe.Pointer(&integer)),
		uintptr(unsafe.Pointer(&longValue)), uintptr(unsafe.Pointer(&single)),
		uintptr(unsafe.Pointer(&doubleValue)), uintptr(unsafe.Pointer(&text[0])))
	length := 0
	for length < len(text) && text[length] != 0 {
		length++
	}
	return boolean, byteValue, integer, longValue, single, doubleValue,
		string(text[:length])
}

// PrintValues passes the seven values to the DLL's PrintValues. Each goes in
// an argument slot; the floating-point ones as their bits, as a C caller
// puts them on the stack: a Double takes two 32-bit slots on 386, the low
// half first.
func PrintValues(boolean Boolean, byteValue Byte, integer Integer,
	longValue Long, single Single, doubleValue Double, text string) error {
	ctext, err := syscall.BytePtrFromString(text)
	if err != nil {
		return err
	}
	bits := math.Float64bits(doubleValue)
	if slotBits == 64 {
		printValues.Call(uintptr(boolean), uintptr(byteValue),
			uintptr(integer), uintptr(longValue),
			uintptr(math.Float32bits(single)), uintptr(bits),
			uintptr(unsafe.Pointer(ctext)))
	} else {
		printValues.Call(uintptr(boolean), uintptr(byteValue),
			uintptr(integer), uintptr(longValue),
			uintptr(math.Float32bits(single)), uintptr(uint32(bits)),
			uintptr(bits>>32), uintptr(unsafe.Pointer(ctext)))
	}
	runtime.KeepAlive(ctext)
	return nil
}

func run() error {
	// Reported here rather than as a panic at the first call.
	for _, proc := range []*syscall.LazyProc{getValues, printValues} {
		if err := proc.Find(); err != nil {
			return err
		}
	}
	boolean, byteValue, integer, longValue, single, doubleValue, text :=
		GetValues()

	truth := "False"
	if boolean != 0 {
		truth = "True"
	}
	// Go writes its bytes as they are; the C runtime's text stream that
	// PrintValues writes to ends lines with CR LF, and so does this block.
	out := bufio.NewWriter(os.Stdout)
	fmt.Fprintf(out, "Boolean: %s\r\n", truth)
	fmt.Fprintf(out, "Byte: %d\r\n", byteValue)
	fmt.Fprintf(out, "Integer: %d\r\n", integer)
	fmt.Fprintf(out, "Long: %d\r\n", longValue)
	fmt.Fprintf(out, "Single: %.5f\r\n", float64(single))
	fmt.Fprintf(out, "Double: %.14f\r\n", doubleValue)
	fmt.Fprintf(out, "String: %s\r\n\r\n", text)
	// Empty Go's buffer before the C runtime writes to the same file.
	if err := out.Flush(); err != nil {
		return fmt.Errorf("write error: %w", err)
	}
	return PrintValues(boolean, byteValue, integer, longValue, single,
		doubleValue, text)
}

func main() {
	if err := run(); err != nil {
		fmt.Fprintf(os.Stderr, "go-windows-example: %v\n", err)
		os.Exit(1)
	}
}
