# Emscripten's GLFW implements the 3.2 interface; everything the engine calls is in it, so any 3.x
# request is met.
set(PACKAGE_VERSION 3.2.1)
set(PACKAGE_VERSION_COMPATIBLE TRUE)
if(PACKAGE_FIND_VERSION_MAJOR AND NOT PACKAGE_FIND_VERSION_MAJOR EQUAL 3)
  set(PACKAGE_VERSION_COMPATIBLE FALSE)
endif()
