#pragma once
#include <stdexcept>

namespace SaveSystem::Internal {

// A stored savable whose JSON does not have the shape its class expects.
class SavableFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace SaveSystem::Internal
