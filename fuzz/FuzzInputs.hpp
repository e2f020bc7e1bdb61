#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// One entry point per loader of text from outside the program. Each takes any bytes, must return
// without crashing, hanging or growing without bound, and aborts when the loader breaks a promise
// of its own (a set that does not read back as written, a level accepted that is not playable, a
// format rendered far beyond its size, a link accepted that the gate would refuse).
//
// libFuzzer drives them in the "fuzz" build; the regression tests feed them every stored input.
namespace FuzzInputs {

int SavableSet(const std::uint8_t* data, std::size_t size);     // a stored savable set
int Level(const std::uint8_t* data, std::size_t size);          // a level definition file
int Localization(const std::uint8_t* data, std::size_t size);   // a localisation table
int Settings(const std::uint8_t* data, std::size_t size);       // the policy settings and the key file
int PointerScript(const std::uint8_t* data, std::size_t size);  // a screenshot's pointer script

struct Target {
  std::string_view name;  // also the folder of its inputs under fuzz/corpus and fuzz/regressions
  int (*run)(const std::uint8_t*, std::size_t);
};
inline constexpr Target Targets[] = {
    {"savable_set", &SavableSet},       {"level", &Level}, {"localization", &Localization}, {"settings", &Settings},
    {"pointer_script", &PointerScript},
};

// Stops the run with a message when a promise is broken.
void Require(bool condition, const char* promise);

}  // namespace FuzzInputs
