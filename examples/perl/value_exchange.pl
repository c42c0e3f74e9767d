#!/usr/bin/perl
# Calls the value-exchange shared library through FFI::Platypus.
#
# Obtains the seven values through GetValues, prints them itself, then hands
# them to PrintValues, which prints them again. With FFI::Platypus installed
# (see cpanfile) and PREFIX set to where value-exchange is installed, run it:
#   $ VALUE_EXCHANGE_LIBRARY="$PREFIX/lib/libvalue_exchange.so.1" perl value_exchange.pl
#
# Without VALUE_EXCHANGE_LIBRARY the dynamic loader's usual search finds
# libvalue_exchange.so.1 (LD_LIBRARY_PATH="$PREFIX/lib", or the system's
# paths). Another program may require this file for the kinds and routines
# alone: main runs only when it is the program.
use strict;
use warnings;
use File::Basename qw(basename);
use FFI::Platypus 2.00;
use IO::Handle;

use constant TEXT_SIZE => 256;

my $ffi = FFI::Platypus->new(api => 2);
$ffi->lib($ENV{VALUE_EXCHANGE_LIBRARY} || 'libvalue_exchange.so.1');

# The seven kinds, as the header declares them.
$ffi->type('sint32' => 'Boolean');
$ffi->type('uint8'  => 'Byte');
$ffi->type('sint16' => 'Integer');
$ffi->type('sint32' => 'Long');
$ffi->type('float'  => 'Single');
$ffi->type('double' => 'Double');

$ffi->attach(GetValues => ['Boolean*', 'Byte*', 'Integer*', 'Long*',
                           'Single*', 'Double*', 'string'] => 'void');
$ffi->attach(PrintValues => ['Boolean', 'Byte', 'Integer', 'Long', 'Single',
                             'Double', 'string'] => 'void');

# The C library's own stdout stream, which PrintValues writes to.
my $libc = FFI::Platypus->new(api => 2, lib => [undef]);
$libc->attach(ferror => ['opaque'] => 'int');
my $c_stdout = $libc->cast('opaque' => 'opaque*', $libc->find_symbol('stdout'));

sub write_error {
  my ($reason) = @_;
  print STDERR basename($0), ": write error: $reason\n";
  exit 1;
}

sub main {
  my ($boolean, $byte, $integer, $long_value, $single, $double_value);
  # GetValues writes its text into this scalar's own bytes.
  my $text = "\0" x TEXT_SIZE;
  GetValues(\$boolean, \$byte, \$integer, \$long_value, \$single,
            \$double_value, $text);
  $text =~ s/\0.*//s;

  # sprintf keeps a full stop as the decimal point: no "use locale" here.
  my $block = sprintf("Boolean: %s\nByte: %d\nInteger: %d\nLong: %d\n"
                      . "Single: %.5f\nDouble: %.14f\nString: %s\n\n",
                      $boolean != 0 ? 'True' : 'False', $byte, $integer,
                      $long_value, $single, $double_value, $text);
  # Perl buffers STDOUT itself: flush it before C writes to the same file.
  print STDOUT $block and STDOUT->flush or write_error($!);

  PrintValues($boolean, $byte, $integer, $long_value, $single, $double_value,
              $text);
  # PrintValues flushes C's stdout; a failed write leaves its error flag set.
  write_error($!) if ferror($$c_stdout) != 0;
}

main() unless caller;
1;
