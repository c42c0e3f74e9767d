module value-exchange/go-edge-caller

go 1.19

require value-exchange/go-example v0.0.0

// The test lays the copy of examples/go beside this folder.
replace value-exchange/go-example => ../example
