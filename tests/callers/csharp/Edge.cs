// Hands PrintValues the extreme values of each kind from C#'s own types,
// through the declarations of examples/csharp, compiled in beside this file.
static class Edge {
  static void Main() {
    int boolean = -1;
    byte byteValue = 255;
    short integer = -1;
    int longValue = int.MinValue;
    float single = -0.5f;
    double doubleValue = 1e20;
    string text = "";
    ValueExchange.PrintValues(boolean, byteValue, integer, longValue, single,
                              doubleValue, text);
  }
}
