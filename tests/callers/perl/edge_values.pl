#!/usr/bin/perl
# Hands PrintValues the extreme value of each kind once, through
# FFI::Platypus, declared as in examples/perl. The library is
# VALUE_EXCHANGE_LIBRARY, else libvalue_exchange.so.1 from the dynamic
# loader's usual search.
use strict;
use warnings;
use FFI::Platypus 2.00;

my $ffi = FFI::Platypus->new(api => 2);
$ffi->lib($ENV{VALUE_EXCHANGE_LIBRARY} || 'libvalue_exchange.so.1');

$ffi->type('sint32' => 'Boolean');
$ffi->type('uint8'  => 'Byte');
$ffi->type('sint16' => 'Integer');
$ffi->type('sint32' => 'Long');
$ffi->type('float'  => 'Single');
$ffi->type('double' => 'Double');

$ffi->attach(PrintValues => ['Boolean', 'Byte', 'Integer', 'Long', 'Single',
                             'Double', 'string'] => 'void');

my $boolean      = -1;    # any nonzero Boolean is true
my $byte         = 255;
my $integer      = -1;
my $long_value   = -2147483648;
my $single       = -0.5;
my $double_value = 1e20;
my $text         = '';

PrintValues($boolean, $byte, $integer, $long_value, $single, $double_value,
            $text);
