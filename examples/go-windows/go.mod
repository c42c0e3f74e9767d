module value-exchange/go-windows-example

go 1.19
