# Fortran binds the routines with bind(c) and links the library.
value_exchange_caller(
  NAME "Fortran"
  CALLS_THROUGH "its own compiled call (gfortran, bind(c))"
  PACKAGES gfortran make pkg-config
  TOOLS gfortran make pkg-config
  EXAMPLE main.f90
  EDGE_BUILD gfortran -O2 -Wall -Wextra -std=f2018 -I<example> edge.f90
             -L<prefix>/lib -Wl,-rpath,<prefix>/lib -lvalue_exchange
             -o fortran-edge
  EDGE ./fortran-edge)
