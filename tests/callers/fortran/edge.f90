! Hands PrintValues the extreme value of each kind, held in Fortran variables
! of the kinds the example uses, to show they cross the boundary intact.
!   gfortran edge.f90 -LP/lib -Wl,-rpath,P/lib -lvalue_exchange -o fortran-edge
program fortran_edge
  use, intrinsic :: iso_c_binding, only: c_char, c_double, c_float, c_int8_t, &
                                         c_int16_t, c_int32_t, c_null_char
  implicit none

  interface
    subroutine PrintValues(boolean, byte, integer_value, long_value, single, &
                           double_value, text) bind(C, name="PrintValues")
      import
      integer(c_int32_t), value :: boolean
      integer(c_int8_t), value :: byte
      integer(c_int16_t), value :: integer_value
      integer(c_int32_t), value :: long_value
      real(c_float), value :: single
      real(c_double), value :: double_value
      character(kind=c_char), intent(in) :: text(*)
    end subroutine PrintValues
  end interface

  integer(c_int32_t) :: boolean = -1
  ! No unsigned kinds: 255 is written as its bit pattern, which reads as -1.
  integer(c_int8_t) :: byte = int(z'FF', c_int8_t)
  integer(c_int16_t) :: integer_value = -1
  ! The literal 2147483648 does not fit the kind, so it cannot be negated.
  integer(c_int32_t) :: long_value = -huge(0_c_int32_t) - 1
  real(c_float) :: single = -0.5
  real(c_double) :: double_value = 1e20_c_double
  character(kind=c_char, len=1) :: text = c_null_char

  call PrintValues(boolean, byte, integer_value, long_value, single, &
                   double_value, text)
end program fortran_edge
