// Obtains the seven values through GetValues, prints them, and hands them to
// PrintValues, which prints them again from C.
//
// With PREFIX set to where value-exchange is installed, build and run with
// Mono:
//   $ mcs -out:ValueExchange.exe ValueExchange.cs
//   $ LD_LIBRARY_PATH="$PREFIX/lib" mono ValueExchange.exe
//
// Mono finds libvalue_exchange.so.1 through the system's loader search
// (LD_LIBRARY_PATH, then the ld.so cache), or where a <dllmap> in
// ValueExchange.exe.config points.
//
// Another program compiled with this file (mcs -main:<its class>) calls the
// routines as ValueExchange.GetValues and ValueExchange.PrintValues.
using System;
using System.IO;
using System.Runtime.InteropServices;
using System.Text;
using static System.FormattableString;

static class ValueExchange {
  const string Library = "libvalue_exchange.so.1";
  const int TextSize = 256;

  // The seven kinds: Boolean int, Byte byte, Integer short, Long int,
  // Single float, Double double, String a byte buffer or string.
  // C#'s long is 64 bits, so the 32-bit Long is an int.
  [DllImport(Library)]
  internal static extern void GetValues(
      out int boolean, out byte byteValue, out short integer, out int longValue,
      out float single, out double doubleValue, [Out] byte[] text);

  // C#'s char is 16 bits: the text crosses as 8-bit bytes (LPStr).
  [DllImport(Library)]
  internal static extern void PrintValues(
      int boolean, byte byteValue, short integer, int longValue, float single,
      double doubleValue, [MarshalAs(UnmanagedType.LPStr)] string text);

  static int Main() {
    var buffer = new byte[TextSize];
    GetValues(out int boolean, out byte byteValue, out short integer,
              out int longValue, out float single, out double doubleValue,
              buffer);
    string text = Encoding.UTF8.GetString(buffer, 0, Array.IndexOf(buffer, (byte)0));

    // Console.Out ignores write errors, so the block goes through a writer of
    // its own; Invariant keeps the decimal point a full stop in every culture.
    var stdout = new StreamWriter(Console.OpenStandardOutput());
    try {
      stdout.WriteLine(Invariant($"Boolean: {(boolean != 0 ? "True" : "False")}"));
      stdout.WriteLine(Invariant($"Byte: {byteValue}"));
      stdout.WriteLine(Invariant($"Integer: {integer}"));
      stdout.WriteLine(Invariant($"Long: {longValue}"));
      // C's printf widens the Single to double; a float would be cut to 7 digits.
      stdout.WriteLine(Invariant($"Single: {(double)single:F5}"));
      stdout.WriteLine(Invariant($"Double: {doubleValue:F14}"));
      stdout.WriteLine(Invariant($"String: {text}"));
      stdout.WriteLine();
      // The block must be out before C writes its own.
      stdout.Flush();
    } catch (IOException e) {
      Console.Error.WriteLine($"ValueExchange: write error: {e.Message}");
      return 1;
    }

    PrintValues(boolean, byteValue, integer, longValue, single, doubleValue, text);
    return 0;
  }
}
