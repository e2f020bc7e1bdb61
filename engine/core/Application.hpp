#pragma once
#include <string>

namespace Engine {

// Who the running program is. The build names it (the top-level project's name and version, and
// its name in lower case as the identifier); a program may replace it at start, before anything
// reads it (the store derives its folder from the identifier).
struct ApplicationInfo {
  std::string productName;
  std::string version;
  std::string identifier;  // the store's application id; also names the save folder
};

const ApplicationInfo& CurrentApplication();
void SetCurrentApplication(ApplicationInfo application);

}  // namespace Engine
