// Command go-example obtains the seven values through GetValues, prints them,
// and hands them to PrintValues, which prints them again.
//
// The package valueexchange, in the folder of that name, declares the
// library's kinds and routines. The C compiler finds the header through
// CPATH and the library through LIBRARY_PATH, which hold any path; go splits
// pkg-config's output and CGO_LDFLAGS at every space. Go's linker flag -r,
// quoted for go, records the library's directory as the run path, so the
// program runs without LD_LIBRARY_PATH. With PREFIX set to where
// value-exchange is installed, build and run:
//
//	$ CPATH="$PREFIX/include" LIBRARY_PATH="$PREFIX/lib" go build -ldflags="-r '$PREFIX/lib'"
//	$ ./go-example
package main

import (
	"bufio"
	"fmt"
	"os"

	vx "value-exchange/go-example/valueexchange"
)

func run() error {
	boolean, byteValue, integer, longValue, single, doubleValue, text :=
		vx.GetValues()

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
	return vx.PrintValues(boolean, byteValue, integer, longValue, single,
		doubleValue, text)
}

func main() {
	if err := run(); err != nil {
		fmt.Fprintf(os.Stderr, "go-example: write error: %v\n", err)
		os.Exit(1)
	}
}
