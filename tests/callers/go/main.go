// Command go-edge-caller calls PrintValues once with values at the edges of
// their kinds, through the package valueexchange of examples/go: a true
// other than 1, the largest Byte, a negative Integer, the smallest Long, a
// negative Single, a Double beyond 64-bit integers, and empty text.
package main

import (
	"fmt"
	"os"

	vx "value-exchange/go-example/valueexchange"
)

func main() {
	var (
		boolean     vx.Boolean = -1
		byteValue   vx.Byte    = 255
		integer     vx.Integer = -1
		longValue   vx.Long    = -2147483648
		single      vx.Single  = -0.5
		doubleValue vx.Double  = 1e20
		text                   = ""
	)
	if err := vx.PrintValues(boolean, byteValue, integer, longValue, single,
		doubleValue, text); err != nil {
		fmt.Fprintf(os.Stderr, "go-edge-caller: write error: %v\n", err)
		os.Exit(1)
	}
}
