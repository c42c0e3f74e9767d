// Hands PrintValues the extreme values of each kind from C#'s own types.
//   mcs -out:Edge.exe Edge.cs && LD_LIBRARY_PATH=P/lib mono Edge.exe
using System.Runtime.InteropServices;

static class Edge {
  const string Library = "libvalue_exchange.so.1";

  // C#'s long is 64 bits, so the 32-bit Long is an int.
  [DllImport(Library)]
  static extern void PrintValues(int boolean, byte byteValue, short integer,
                                 int longValue, float single,
                                 double doubleValue,
                                 [MarshalAs(UnmanagedType.LPStr)] string text);

  static void Main() {
    int boolean = -1;
    byte byteValue = 255;
    short integer = -1;
    int longValue = int.MinValue;
    float single = -0.5f;
    double doubleValue = 1e20;
    string text = "";
    PrintValues(boolean, byteValue, integer, longValue, single, doubleValue, text);
  }
}
