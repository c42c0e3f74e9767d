/* Calls GetValues once, then PrintValues from two places, each three times,
 * with values that a debugger stopped at a routine's first instruction can
 * recognise wherever the call put them: once with the values written as
 * constants into the call, once with the same values read from memory at run
 * time, which the compiler cannot see. The first time finds the places, and
 * before the second and the third the debugger fills them with a pattern of
 * its own, so that the bits the caller did not write show. travel/measure.py
 * reads the variables below by name. */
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

/* The values PrintValues receives, read at run time: volatile, so that the
 * compiler loads each from memory as a program that computed it would. A
 * high bit in the Byte, the Integer and the Long shows whether a narrow value
 * arrives zero- or sign-extended. */
volatile struct {
  Boolean boolean;
  Byte byte;
  Integer integer;
  Long long_value;
  Single single;
  Double double_value;
} travel_printed = {0x7E57AB1E, 0xB7,      -2,
                    -19088744,  45.12345f, 3.14159265358979};

/* Called just before each PrintValues call sets up its arguments: the
 * debugger stops on its return, where the caller begins to set up the call,
 * and fills the argument's places with its pattern there. Called through a
 * volatile pointer, so that no compiler can move the setting up before it. */
static void travel_nothing(void) {}
void (*volatile travel_mark)(void) = travel_nothing;

#if defined(__GNUC__)
#define TRAVEL_NOINLINE __attribute__((noinline))
#else
#define TRAVEL_NOINLINE
#endif

/* One place each for the two calls, so that all three times run the same
 * instructions. */
static TRAVEL_NOINLINE void travel_constants(void) {
  travel_mark();
  PrintValues(0x7E57AB1E, 0xB7, -2, -19088744, 45.12345f, 3.14159265358979,
              travel_text);
}

static TRAVEL_NOINLINE void travel_run_time(void) {
  travel_mark();
  PrintValues(travel_printed.boolean, travel_printed.byte,
              travel_printed.integer, travel_printed.long_value,
              travel_printed.single, travel_printed.double_value, travel_text);
}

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
  for (int time = 0; time < 3; time++) travel_constants();
  for (int time = 0; time < 3; time++) travel_run_time();
  return 0;
}
