# Perl loads the library with FFI::Platypus, a module no program names: the
# probe loads it.
value_exchange_caller(
  NAME "Perl"
  CALLS_THROUGH "libffi (FFI::Platypus)"
  PACKAGES perl libffi-platypus-perl
  TOOLS perl
  PROBE perl -MFFI::Platypus -e 1
  EXAMPLE value_exchange.pl
  EDGE env PERL5LIB=<example> VALUE_EXCHANGE_LIBRARY=<library>
           perl edge_values.pl)
