module value-exchange/go-example

go 1.19
