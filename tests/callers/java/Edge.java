// Hands PrintValues the extreme values of each kind from Java's own types.
//   javac -cp /usr/share/java/jna.jar Edge.java
//   VALUE_EXCHANGE_LIBRARY=P/lib/libvalue_exchange.so.1 \
//     java -cp /usr/share/java/jna.jar:. Edge
import com.sun.jna.Library;
import com.sun.jna.Native;

public final class Edge {
  // Java's long is 64 bits, so the 32-bit Long is an int.
  public interface Lib extends Library {
    void PrintValues(int booleanValue, byte byteValue, short integer,
                     int longValue, float single, double doubleValue,
                     String text);
  }

  public static void main(String[] args) {
    String path = System.getenv("VALUE_EXCHANGE_LIBRARY");
    Lib lib = Native.load(path != null ? path : "libvalue_exchange.so.1",
                          Lib.class);

    int booleanValue = -1;
    // Java's byte is signed: the bit pattern of 255 is written (byte) 255.
    byte byteValue = (byte) 255;
    short integer = -1;
    int longValue = Integer.MIN_VALUE;
    float single = -0.5f;
    double doubleValue = 1e20;
    String text = "";
    lib.PrintValues(booleanValue, byteValue, integer, longValue, single,
                    doubleValue, text);
  }
}
