#pragma once

namespace Engine {

// Base of every data asset kept by Resources, so that assets can be found by class.
class Asset {
 public:
  virtual ~Asset() = default;
};

}  // namespace Engine
