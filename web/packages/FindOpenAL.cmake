# Emscripten's built-in OpenAL (on Web Audio): headers in the compiler's sysroot, the library a
# linker flag. Stands in for CMake's own FindOpenAL, which looks for a library file.
if(NOT TARGET OpenAL::OpenAL)
  add_library(OpenAL::OpenAL INTERFACE IMPORTED)
  set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_OPTIONS "-lopenal")
endif()
set(OPENAL_FOUND TRUE)
set(OpenAL_FOUND TRUE)
