! Hands PrintValues the extreme value of each kind, held in variables of the
! kinds of the module value_exchange in examples/fortran (its .mod file, made
! when the example is built, found with -I), to show they cross intact.
program fortran_edge
  use, intrinsic :: iso_c_binding, only: c_char, c_null_char
  use value_exchange, only: boolean_kind, byte_kind, integer_kind, long_kind, &
                            single_kind, double_kind, PrintValues
  implicit none

  integer(boolean_kind) :: boolean = -1
  ! No unsigned kinds: 255 is written as its bit pattern, which reads as -1.
  integer(byte_kind) :: byte = int(z'FF', byte_kind)
  integer(integer_kind) :: integer_value = -1
  ! The literal 2147483648 does not fit the kind, so it cannot be negated.
  integer(long_kind) :: long_value = -huge(0_long_kind) - 1
  real(single_kind) :: single = -0.5
  real(double_kind) :: double_value = 1e20_double_kind
  character(kind=c_char, len=1) :: text = c_null_char

  call PrintValues(boolean, byte, integer_value, long_value, single, &
                   double_value, text)
end program fortran_edge
