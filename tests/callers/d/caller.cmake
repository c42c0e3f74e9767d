# D declares the routines extern(C) and links the library.
value_exchange_caller(
  NAME "D"
  CALLS_THROUGH "its own compiled call (gdc)"
  PACKAGES gdc make pkg-config
  TOOLS gdc make pkg-config
  EXAMPLE main.d
  EDGE_BUILD gdc -O2 -Wall -I<example> edge.d <example>/value_exchange.d
             -L<prefix>/lib -Wl,-rpath,<prefix>/lib -lvalue_exchange -o d-edge
  EDGE ./d-edge)
