# Ruby loads the library with Fiddle, part of its standard library.
value_exchange_caller(
  NAME "Ruby"
  CALLS_THROUGH "libffi (Fiddle)"
  PACKAGES ruby
  TOOLS ruby
  EXAMPLE value_exchange.rb
  EDGE env RUBYLIB=<example> VALUE_EXCHANGE_LIBRARY=<library>
           ruby edge_values.rb)
