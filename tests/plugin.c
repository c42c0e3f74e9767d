/* A plugin of a C host, linked with the static library alone: it must unload
 * when the host closes it, like any other plugin. */
#include "value_exchange/value_exchange.h"

int PluginCall(void);

/* Counts the calls since the plugin was loaded. */
int PluginCall(void) {
  static int calls;
  PrintValues(1, 123, 12345, 123456789, 45.12345F, 3.14159265358979, "Test");
  return ++calls;
}
