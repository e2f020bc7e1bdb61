// The libFuzzer entry of one fuzz program; SNACK_FUZZ_INPUT names its FuzzInputs function.
#include "fuzz/FuzzInputs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzInputs::SNACK_FUZZ_INPUT(data, size);
}
