#include "engine/core/Application.hpp"

#include <utility>

namespace Engine {

namespace {

ApplicationInfo& Current() {
  static ApplicationInfo application{SNACK_APPLICATION_NAME, SNACK_APPLICATION_VERSION, SNACK_APPLICATION_ID};
  return application;
}

}  // namespace

const ApplicationInfo& CurrentApplication() { return Current(); }
void SetCurrentApplication(ApplicationInfo application) { Current() = std::move(application); }

}  // namespace Engine
