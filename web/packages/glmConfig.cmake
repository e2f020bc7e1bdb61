# Header-only: the host's headers, reached through the browser prefix.
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
  set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${SNACK_WEB_DEPS}/prefix/include")
endif()
