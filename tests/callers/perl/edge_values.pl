#!/usr/bin/perl
# Hands PrintValues the extreme value of each kind once, through the kinds and
# routines of examples/perl, which PERL5LIB finds.
use strict;
use warnings;

require 'value_exchange.pl';

my $boolean      = -1;    # any nonzero Boolean is true
my $byte         = 255;
my $integer      = -1;
my $long_value   = -2147483648;
my $single       = -0.5;
my $double_value = 1e20;
my $text         = '';

PrintValues($boolean, $byte, $integer, $long_value, $single, $double_value,
            $text);
