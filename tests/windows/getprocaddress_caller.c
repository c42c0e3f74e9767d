/* Reaches the routines as a program that loads the DLL at run time does:
 * LoadLibrary, GetProcAddress and function pointers declared cdecl, the
 * routines' calling convention on 32-bit Windows too (where a pointer
 * declared stdcall would unbalance the stack). It prints the values GetValues
 * handed out, then hands them to PrintValues: exactly the demonstration. */
#include <stdio.h>
#include <windows.h>

/* The header gives the kinds; no routine of it is linked. */
#include "value_exchange/value_exchange.h"
/* The decimals the library writes, which the first block is printed with. */
#include "value_exchange/fixed_point.h"

typedef void(__cdecl *GetValuesRoutine)(Boolean *, Byte *, Integer *, Long *,
                                        Single *, Double *, char *);
typedef void(__cdecl *PrintValuesRoutine)(Boolean, Byte, Integer, Long, Single,
                                          Double, const char *);

/* GetProcAddress returns a generic routine; going through void (*)(void)
 * converts it to the routine's real type without a cast warning. */
typedef void (*AnyRoutine)(void);

int main(void) {
  HMODULE library = LoadLibraryA("libvalue_exchange.dll");
  if (library == NULL) {
    fprintf(stderr, "getprocaddress-caller: cannot load the DLL: error %lu\n",
            GetLastError());
    return 1;
  }
  AnyRoutine get = (AnyRoutine)GetProcAddress(library, "GetValues");
  AnyRoutine print = (AnyRoutine)GetProcAddress(library, "PrintValues");
  if (get == NULL || print == NULL) {
    fprintf(stderr, "getprocaddress-caller: the DLL lacks a routine\n");
    return 1;
  }
  GetValuesRoutine get_values = (GetValuesRoutine)get;
  PrintValuesRoutine print_values = (PrintValuesRoutine)print;

  Boolean boolean = 0;
  Byte byte = 0;
  Integer integer = 0;
  Long long_value = 0;
  Single single = 0;
  Double double_value = 0;
  char text[256] = "";
  get_values(&boolean, &byte, &integer, &long_value, &single, &double_value,
             text);
  printf(
      "Boolean: %s\nByte: %d\nInteger: %d\nLong: %ld\nSingle: %.*f\n"
      "Double: %.*f\nString: %s\n\n",
      boolean != 0 ? "True" : "False", byte, integer, (long)long_value,
      VALUE_EXCHANGE_SINGLE_DECIMALS, (double)single,
      VALUE_EXCHANGE_DOUBLE_DECIMALS, double_value, text);
  fflush(stdout);
  print_values(boolean, byte, integer, long_value, single, double_value, text);
  return ferror(stdout) ? 1 : 0;
}
