module value-exchange/go-edge-caller

go 1.19
