# Header-only: the host's headers, reached through the browser prefix so no other host header is seen.
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${SNACK_WEB_DEPS}/prefix/include")
endif()
