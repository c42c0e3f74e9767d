// Hands PrintValues the extreme values of each kind from Java's own types,
// through ValueExchange.Lib of examples/java, found on the class path.
public final class Edge {
  public static void main(String[] args) {
    int booleanValue = -1;
    // Java's byte is signed: the bit pattern of 255 is written (byte) 255.
    byte byteValue = (byte) 255;
    short integer = -1;
    int longValue = Integer.MIN_VALUE;
    float single = -0.5f;
    double doubleValue = 1e20;
    String text = "";
    ValueExchange.load().PrintValues(booleanValue, byteValue, integer,
                                     longValue, single, doubleValue, text);
  }
}
