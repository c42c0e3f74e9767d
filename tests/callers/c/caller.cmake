# C links the library through pkg-config, as the example's Makefile does.
value_exchange_caller(
  NAME "C"
  CALLS_THROUGH "its own compiled call (gcc)"
  PACKAGES gcc make pkg-config
  TOOLS cc make pkg-config
  EXAMPLE main.c
  EDGE_BUILD cc -O2 -Wall -Wextra -I<prefix>/include edge_values.c
             -L<prefix>/lib -Wl,-rpath,<prefix>/lib -lvalue_exchange
             -o edge_values
  EDGE ./edge_values)
