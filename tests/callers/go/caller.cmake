# Go calls through cgo, whose shim gcc compiles.
value_exchange_caller(
  NAME "Go"
  CALLS_THROUGH "a C shim that cgo generates, compiled by gcc"
  PACKAGES golang-go gcc
  TOOLS go gcc
  EXAMPLE main.go
  ENV GOCACHE=<work>/gocache GOPATH=<work>/gopath GOFLAGS=-buildvcs=false
  EDGE_BUILD env CPATH=<prefix>/include LIBRARY_PATH=<prefix>/lib
                 go build "-ldflags=-r '<prefix>/lib'" -o go-edge-caller
  EDGE ./go-edge-caller)
