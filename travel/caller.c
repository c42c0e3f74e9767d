/* Calls GetValues and then PrintValues once each, with values that a debugger
 * stopped at a routine's first instruction can recognise wherever the call
 * put them. travel/measure.py reads the variables below by name. */
#include <stdio.h>
#include <string.h>

#include "value_exchange/value_exchange.h"

/* Guard bytes on both sides of each variable GetValues fills, so that the
 * debugger sees exactly which bytes a write changed. */
#define TRAVEL_GUARDED(declaration) \
  struct {                          \
    unsigned char before[8];        \
    declaration;                    \
    unsigned char after[8];         \
  }

struct TravelVariables {
  TRAVEL_GUARDED(Boolean value) boolean;
  TRAVEL_GUARDED(Byte value) byte;
  TRAVEL_GUARDED(Integer value) integer;
  TRAVEL_GUARDED(Long value) long_value;
  TRAVEL_GUARDED(Single value) single;
  TRAVEL_GUARDED(Double value) double_value;
  TRAVEL_GUARDED(char value[8]) text;
};

/* No value GetValues writes holds this byte. */
enum { kTravelGuard = 0xEE };

struct TravelVariables travel_variables;
/* The debugger hands GetValues these addresses in place of the variables'
 * (caller.c never uses them), one for each place that might be the argument:
 * the decoy written shows which place GetValues read. */
TRAVEL_GUARDED(Double value) travel_decoys[16];
/* The text whose address PrintValues receives. */
char travel_text[] = "Travel";
/* The address of a variable in main's frame: against the stack pointer in a
 * routine it shows which way the stack grows, and so on which side of the
 * stack pointer the caller's arguments lie. */
void *volatile travel_stack_mark;

/* With an argument, what PrintValues prints goes to that file: the debugger
 * reads it there, whatever the platform does with a debugged program's
 * standard output. */
int main(int argc, char **argv) {
  char mark = 0;
  travel_stack_mark = &mark;
  if (argc > 1 && !freopen(argv[1], "w", stdout)) return 1;
  memset(&travel_variables, kTravelGuard, sizeof travel_variables);
  memset(travel_decoys, kTravelGuard, sizeof travel_decoys);
  GetValues(&travel_variables.boolean.value, &travel_variables.byte.value,
            &travel_variables.integer.value, &travel_variables.long_value.value,
            &travel_variables.single.value,
            &travel_variables.double_value.value, travel_variables.text.value);
  /* A high bit in the Byte, the Integer and the Long shows whether a narrow
   * value arrives zero- or sign-extended. */
  PrintValues(0x7E57AB1E, 0xB7, -2, -19088744, 45.12345f, 3.14159265358979,
              travel_text);
  return 0;
}
