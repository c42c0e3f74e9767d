# Calls the value-exchange shared library through Fiddle, Ruby's own FFI.
#
# Obtains the seven values through GetValues, prints them itself, then hands
# them to PrintValues, which prints them again. With PREFIX set to where
# value-exchange is installed, run it:
#   $ VALUE_EXCHANGE_LIBRARY="$PREFIX/lib/libvalue_exchange.so.1" ruby value_exchange.rb
#
# Without VALUE_EXCHANGE_LIBRARY the dynamic loader's usual search finds
# libvalue_exchange.so.1 (LD_LIBRARY_PATH="$PREFIX/lib", or the system's
# paths). Another program may require this file for the module
# ValueExchange alone: the rest runs only when it is the program.

require "fiddle"
require "fiddle/import"

# The library's routines and the seven kinds, as the header declares them.
module ValueExchange
  extend Fiddle::Importer

  path = ENV["VALUE_EXCHANGE_LIBRARY"]
  dlload(path.nil? || path.empty? ? "libvalue_exchange.so.1" : path)

  typealias "Boolean", "int32_t"
  typealias "Byte", "uint8_t"
  typealias "Integer", "int16_t"
  typealias "Long", "int32_t"
  typealias "Single", "float"
  typealias "Double", "double"

  extern "void GetValues(Boolean *, Byte *, Integer *, Long *, Single *, " \
         "Double *, char *)"
  extern "void PrintValues(Boolean, Byte, Integer, Long, Single, Double, " \
         "const char *)"

  # Storage for the six numbers GetValues writes.
  Values = struct(["Boolean boolean", "Byte byte", "Integer integer",
                   "Long long_value", "Single single", "Double double_value"])
end

# The C library's own stdout stream, which PrintValues writes to.
module LibC
  extend Fiddle::Importer

  dlload Fiddle::Handle::DEFAULT
  extern "int ferror(void *)"
  STDOUT_STREAM = import_symbol("stdout").ptr
end

TEXT_SIZE = 256

def write_error(errno)
  reason = SystemCallError.new(nil, errno).message
  warn "#{File.basename($PROGRAM_NAME)}: write error: #{reason}"
  exit 1
end

def main
  values = ValueExchange::Values.malloc(Fiddle::RUBY_FREE)
  text = Fiddle::Pointer.malloc(TEXT_SIZE, Fiddle::RUBY_FREE)
  field = ->(name) { values.to_ptr + ValueExchange::Values.offsetof(name) }
  ValueExchange.GetValues(field["boolean"], field["byte"], field["integer"],
                          field["long_value"], field["single"],
                          field["double_value"], text)

  begin
    # Ruby counts 0 as true, so the Boolean is compared with 0 explicitly.
    $stdout.write(format("Boolean: %s\nByte: %d\nInteger: %d\nLong: %d\n" \
                         "Single: %.5f\nDouble: %.14f\nString: %s\n\n",
                         values.boolean != 0 ? "True" : "False", values.byte,
                         values.integer, values.long_value, values.single,
                         values.double_value, text.to_s))
    # Ruby buffers $stdout itself: flush it before C writes to the same file.
    $stdout.flush
  rescue SystemCallError => e
    write_error(e.errno)
  end

  ValueExchange.PrintValues(values.boolean, values.byte, values.integer,
                            values.long_value, values.single,
                            values.double_value, text)
  errno = Fiddle.last_error
  # PrintValues flushes C's stdout; a failed write leaves its error flag set.
  write_error(errno) if LibC.ferror(LibC::STDOUT_STREAM) != 0
end

main if __FILE__ == $PROGRAM_NAME
