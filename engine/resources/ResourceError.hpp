#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

// A resource that is missing or cannot be read; the message names the file and what is wrong.
class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine
