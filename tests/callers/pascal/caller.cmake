# Free Pascal declares the routines external and links the library.
value_exchange_caller(
  NAME "Pascal"
  CALLS_THROUGH "its own compiled call (Free Pascal)"
  PACKAGES fp-compiler
  TOOLS fpc
  EXAMPLE main.pas
  EDGE_BUILD env LD_RUN_PATH=<prefix>/lib
                 fpc -O2 -Fu<example> -Fl<prefix>/lib -opascal-edge edge.pas
  EDGE ./pascal-edge)
