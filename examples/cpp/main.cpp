// Obtains the seven values through GetValues and hands them to PrintValues.
#include <value_exchange/value_exchange.h>

#include <array>

int main() {
  Boolean boolean{};
  Byte byte{};
  Integer integer{};
  Long long_value{};
  Single single{};
  Double double_value{};
  std::array<char, 256> text{};

  GetValues(&boolean, &byte, &integer, &long_value, &single, &double_value,
            text.data());
  PrintValues(boolean, byte, integer, long_value, single, double_value,
              text.data());
}
