// Obtains the seven values through GetValues, prints them, and hands them to
// PrintValues, which prints them again from C.
//
// With PREFIX set to where value-exchange is installed, build and run with
// JNA (Debian: libjna-java):
//   $ javac -cp /usr/share/java/jna.jar ValueExchange.java
//   $ VALUE_EXCHANGE_LIBRARY="$PREFIX/lib/libvalue_exchange.so.1" java -cp /usr/share/java/jna.jar:. ValueExchange
//
// Without VALUE_EXCHANGE_LIBRARY, JNA looks for libvalue_exchange.so.1 in
// jna.library.path, then through the system's loader (LD_LIBRARY_PATH, the
// ld.so cache).
import com.sun.jna.Library;
import com.sun.jna.Native;
import com.sun.jna.NativeLibrary;
import com.sun.jna.Pointer;
import com.sun.jna.ptr.ByteByReference;
import com.sun.jna.ptr.DoubleByReference;
import com.sun.jna.ptr.FloatByReference;
import com.sun.jna.ptr.IntByReference;
import com.sun.jna.ptr.ShortByReference;
import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.util.Locale;

public final class ValueExchange {
  private static final String PROGRAM = "ValueExchange";
  private static final int TEXT_SIZE = 256;

  // The seven kinds: Boolean int, Byte byte, Integer short, Long int,
  // Single float, Double double, String byte[] or String.
  // Java's long is 64 bits, so the 32-bit Long is an int.
  public interface Lib extends Library {
    void GetValues(IntByReference booleanValue, ByteByReference byteValue,
                   ShortByReference integer, IntByReference longValue,
                   FloatByReference single, DoubleByReference doubleValue,
                   byte[] text);

    void PrintValues(int booleanValue, byte byteValue, short integer,
                     int longValue, float single, double doubleValue,
                     String text);
  }

  // The C library's side of standard output, to see whether PrintValues
  // could write its block.
  public interface LibC extends Library {
    int ferror(Pointer stream);

    String strerror(int errnum);
  }

  // The library with both routines declared, for this program and any other
  // on the same class path.
  public static Lib load() {
    String path = System.getenv("VALUE_EXCHANGE_LIBRARY");
    return Native.load(path != null ? path : "libvalue_exchange.so.1",
                       Lib.class);
  }

  public static void main(String[] args) {
    Lib lib = load();

    IntByReference booleanValue = new IntByReference();
    ByteByReference byteValue = new ByteByReference();
    ShortByReference integer = new ShortByReference();
    IntByReference longValue = new IntByReference();
    FloatByReference single = new FloatByReference();
    DoubleByReference doubleValue = new DoubleByReference();
    byte[] buffer = new byte[TEXT_SIZE];
    lib.GetValues(booleanValue, byteValue, integer, longValue, single,
                  doubleValue, buffer);
    String text = Native.toString(buffer, "UTF-8");

    // Locale.ROOT keeps the decimal point a full stop in every locale.
    String block = String.format(Locale.ROOT,
        "Boolean: %s%nByte: %d%nInteger: %d%nLong: %d%nSingle: %.5f%n"
            + "Double: %.14f%nString: %s%n%n",
        booleanValue.getValue() != 0 ? "True" : "False",
        // Java's byte is signed: 255 would print as -1.
        Byte.toUnsignedInt(byteValue.getValue()),
        integer.getValue(), longValue.getValue(), single.getValue(),
        doubleValue.getValue(), text);
    // System.out hides write errors, and its buffer would have to be flushed
    // before C writes: an unbuffered stream on descriptor 1 does neither.
    try {
      new FileOutputStream(FileDescriptor.out)
          .write(block.getBytes(StandardCharsets.UTF_8));
    } catch (IOException e) {
      writeError(e.getMessage());
    }

    lib.PrintValues(booleanValue.getValue(), byteValue.getValue(),
                    integer.getValue(), longValue.getValue(),
                    single.getValue(), doubleValue.getValue(), text);
    int errno = Native.getLastError();

    LibC libc = Native.load("c", LibC.class);
    Pointer stdout =
        NativeLibrary.getInstance("c").getGlobalVariableAddress("stdout")
            .getPointer(0);
    if (libc.ferror(stdout) != 0) {
      writeError(libc.strerror(errno));
    }
  }

  private static void writeError(String reason) {
    System.err.println(PROGRAM + ": write error: " + reason);
    System.exit(1);
  }
}
