# Shared by the version files here: a request is met by the same major version, not older than asked.
macro(snack_web_package_version version)
  set(PACKAGE_VERSION "${version}")
  string(REGEX MATCH "^[0-9]+" _major "${version}")
  if(PACKAGE_FIND_VERSION AND (PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION
                               OR NOT PACKAGE_FIND_VERSION_MAJOR EQUAL _major))
    set(PACKAGE_VERSION_COMPATIBLE FALSE)
  else()
    set(PACKAGE_VERSION_COMPATIBLE TRUE)
    if(PACKAGE_FIND_VERSION STREQUAL PACKAGE_VERSION)
      set(PACKAGE_VERSION_EXACT TRUE)
    endif()
  endif()
endmacro()
