! Obtains the seven values through GetValues, prints them itself, then hands
! them to PrintValues, which prints them a second time.
!
! The Makefile beside this file asks pkg-config for the flags (without it:
! gfortran main.f90 -L"$PREFIX/lib" -Wl,-rpath,"$PREFIX/lib" -lvalue_exchange
! -o fortran-example); the rpath lets the program find libvalue_exchange.so.1
! without LD_LIBRARY_PATH. With PREFIX set to where value-exchange is
! installed, build and run:
!   $ PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig" make
!   $ ./fortran-example

! The library's kinds and routines, as its header declares them. Building
! this file also writes value_exchange.mod, with which another program can
! use the module.
module value_exchange
  use, intrinsic :: iso_c_binding, only: c_char, c_double, c_float, c_int, &
                                         c_int8_t, c_int16_t, c_int32_t, c_ptr
  implicit none
  private
  public :: boolean_kind, byte_kind, integer_kind, long_kind, single_kind, &
            double_kind, GetValues, PrintValues, c_stdout, ferror, perror

  integer, parameter :: boolean_kind = c_int32_t  ! zero is false
  ! Fortran has no unsigned kinds: a Byte of 255 arrives here as -1.
  integer, parameter :: byte_kind = c_int8_t
  integer, parameter :: integer_kind = c_int16_t
  integer, parameter :: long_kind = c_int32_t
  integer, parameter :: single_kind = c_float
  integer, parameter :: double_kind = c_double

  ! The C library's standard output stream.
  type(c_ptr), bind(C, name="stdout") :: c_stdout

  interface
    subroutine GetValues(boolean, byte, integer_value, long_value, single, &
                         double_value, text) bind(C, name="GetValues")
      import
      integer(boolean_kind), intent(out) :: boolean
      integer(byte_kind), intent(out) :: byte
      integer(integer_kind), intent(out) :: integer_value
      integer(long_kind), intent(out) :: long_value
      real(single_kind), intent(out) :: single
      real(double_kind), intent(out) :: double_value
      character(kind=c_char), intent(out) :: text(*)
    end subroutine GetValues

    subroutine PrintValues(boolean, byte, integer_value, long_value, single, &
                           double_value, text) bind(C, name="PrintValues")
      import
      integer(boolean_kind), value :: boolean
      integer(byte_kind), value :: byte
      integer(integer_kind), value :: integer_value
      integer(long_kind), value :: long_value
      real(single_kind), value :: single
      real(double_kind), value :: double_value
      character(kind=c_char), intent(in) :: text(*)
    end subroutine PrintValues

    integer(c_int) function ferror(stream) bind(C, name="ferror")
      import
      type(c_ptr), value :: stream
    end function ferror

    subroutine perror(prefix) bind(C, name="perror")
      import
      character(kind=c_char), intent(in) :: prefix(*)
    end subroutine perror
  end interface
end module value_exchange

program fortran_example
  use, intrinsic :: iso_c_binding, only: c_char, c_double, c_null_char
  use, intrinsic :: iso_fortran_env, only: output_unit
  use value_exchange
  implicit none

  integer(boolean_kind) :: boolean
  integer(byte_kind) :: byte
  integer(integer_kind) :: integer_value
  integer(long_kind) :: long_value
  real(single_kind) :: single
  real(double_kind) :: double_value
  character(kind=c_char, len=256) :: text
  character(len=256) :: program_name

  call GetValues(boolean, byte, integer_value, long_value, single, &
                 double_value, text)

  write (output_unit, '("Boolean: ", a / "Byte: ", i0 / "Integer: ", i0 / &
         &"Long: ", i0 / "Single: ", a / "Double: ", a / "String: ", a /)') &
      trim(merge("True ", "False", boolean /= 0)), &
      iand(int(byte), 255), &  ! widen, then keep the low 8 bits: -1 shows as 255
      integer_value, long_value, &
      fixed(real(single, c_double), 5), fixed(double_value, 14), &
      text(:index(text, c_null_char) - 1)
  ! Fortran buffers its own output: empty the buffer before C writes.
  flush (output_unit)

  call PrintValues(boolean, byte, integer_value, long_value, single, &
                   double_value, text)

  ! gfortran does not report failed writes to standard output, but C's stdout
  ! writes to the same descriptor and PrintValues has just flushed it; errno
  ! still holds the reason, which perror prints after the prefix.
  if (ferror(c_stdout) /= 0) then
    call get_command_argument(0, program_name)
    call perror(trim(program_name)//": write error"//c_null_char)
    stop 1, quiet=.true.
  end if

contains

  ! Formats x with the given number of decimals as C's %.*f does. The decimal
  ! point is a full stop whatever the locale, and F0.d leaves out the zero
  ! before it for values below 1 (".50000"), so that zero is put back.
  function fixed(x, decimals) result(digits)
    real(c_double), intent(in) :: x
    integer, intent(in) :: decimals
    character(:), allocatable :: digits
    character(len=400) :: buffer  ! the largest double has 309 integer digits
    character(len=16) :: edit

    write (edit, '("(f0.", i0, ")")') decimals
    write (buffer, edit, decimal="point") x
    digits = trim(buffer)
    if (digits(1:1) == ".") digits = "0"//digits
    if (digits(1:2) == "-.") digits = "-0"//digits(2:)
  end function fixed
end program fortran_example
