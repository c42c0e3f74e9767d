/* Obtains the seven values through GetValues, prints them itself, then hands
 * them to PrintValues, which prints them a second time.
 *
 * value_exchange.d beside this file declares the library's kinds and
 * routines. The Makefile asks pkg-config for the flags (without it:
 * gdc main.d value_exchange.d -L"$PREFIX/lib" -Wl,-rpath,"$PREFIX/lib"
 * -lvalue_exchange -o d-example); the rpath lets the program find
 * libvalue_exchange.so.1 without LD_LIBRARY_PATH. With PREFIX set to where
 * value-exchange is installed, build and run:
 *   $ PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig" make
 *   $ ./d-example
 */
module main;

import core.stdc.string : strerror;
import std.exception : ErrnoException;
import std.stdio : stderr, stdout, writef;
import std.string : fromStringz;
import value_exchange;

int main(string[] args)
{
    Boolean boolean;
    Byte byteValue;
    Integer integer;
    Long longValue;
    Single single;
    Double doubleValue;
    char[256] text;

    GetValues(&boolean, &byteValue, &integer, &longValue, &single,
            &doubleValue, text.ptr);

    try
    {
        // D formats numbers itself, with a full stop whatever the C locale.
        writef("Boolean: %s\nByte: %d\nInteger: %d\nLong: %d\nSingle: %.5f\n" ~
                "Double: %.14f\nString: %s\n\n", boolean != 0 ? "True" : "False",
                byteValue, integer, longValue, cast(double) single,
                doubleValue, text.ptr.fromStringz);
        // D's stdout is C's stdout, so the blocks keep their order; flushing
        // here still reports a failed write (flush throws) before C writes.
        stdout.flush();

        PrintValues(boolean, byteValue, integer, longValue, single,
                doubleValue, text.ptr);
        // PrintValues has just flushed that stream; the exception takes the
        // reason from errno.
        if (stdout.error)
            throw new ErrnoException("PrintValues");
    }
    catch (ErrnoException e)
    {
        stderr.writefln("%s: write error: %s", args[0],
                strerror(e.errno).fromStringz);
        return 1;
    }
    return 0;
}
