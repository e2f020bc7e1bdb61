# The browser build: Emscripten's own toolchain, then the libraries scripts/web built or staged for
# it. The engine's and the game's CMakeLists stay as they are: every find_package and pkg-config
# call they make is answered from here, never from the host's /usr/include or /usr/lib.
#
#   cmake -S . -B BUILD -G Ninja -DCMAKE_TOOLCHAIN_FILE=web/Toolchain.cmake -DSNACK_WEB_DEPS=DEPS \
#     -DSNACK_BUILD_TESTS=OFF -DSNACK_BUILD_BENCH=OFF        (scripts/web does this)
#
# DEPS/prefix holds Bullet and SQLite built with emcc, the host's header-only libraries linked in
# (nlohmann, glm, fmt, stb) and pkg-config files for them.

if(NOT EMSCRIPTEN_ROOT_PATH)
  if(DEFINED ENV{EMSCRIPTEN})
    set(EMSCRIPTEN_ROOT_PATH "$ENV{EMSCRIPTEN}")
  else()
    set(EMSCRIPTEN_ROOT_PATH /usr/share/emscripten)
  endif()
endif()
include("${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake")

if(NOT SNACK_WEB_DEPS AND DEFINED ENV{SNACK_WEB_DEPS})
  set(SNACK_WEB_DEPS "$ENV{SNACK_WEB_DEPS}")
endif()
if(NOT SNACK_WEB_DEPS OR NOT EXISTS "${SNACK_WEB_DEPS}/prefix/lib/pkgconfig/bullet.pc")
  message(FATAL_ERROR "SNACK_WEB_DEPS must name the folder scripts/web filled (DEPS/prefix/lib/pkgconfig/bullet.pc is missing)")
endif()
set(SNACK_WEB_DEPS "${SNACK_WEB_DEPS}" CACHE PATH "Libraries built for the browser (see scripts/web)")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SNACK_WEB_DEPS)

set(SNACK_WEB_PREFIX "${SNACK_WEB_DEPS}/prefix")
list(APPEND CMAKE_FIND_ROOT_PATH "${SNACK_WEB_PREFIX}")
list(PREPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}/packages")

# Config packages the host has as native builds, answered with the browser's own (see packages/).
foreach(package nlohmann_json glm fmt glfw3)
  set(${package}_DIR "${CMAKE_CURRENT_LIST_DIR}/packages" CACHE PATH "" FORCE)
endforeach()

# pkg-config sees only the browser's .pc files (bullet, glesv2, egl, stb).
set(ENV{PKG_CONFIG_LIBDIR} "${SNACK_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Emscripten 3.1.6 pairs clang 14 with libc++ 13, which lacks some C++20 library pieces the code uses:
# - compat/ fills the header gaps (<coroutine>, float std::to_chars, <AL/alext.h>); see the files.
# - constexpr std::vector is missing, so a `constinit` on a static holding one cannot compile.
#   `constinit` only makes the compiler prove the initialisation constant; dropped, those statics
#   are initialised before main instead, which is the same for a game that publishes nothing
#   before main.
# - clang lowers the routines' coroutine hand-offs to tail calls: wasm tail calls (Chrome 112,
#   Firefox 121, Safari 18.2 and later) must be on.
# The engine and the game catch exceptions (a damaged save, a bad data file, a GL program that does
# not build); Emscripten only catches them when every object and the link ask for it. WebAssembly's
# own exception handling (Chrome 95, Firefox 100, Safari 15.2), not the JavaScript emulation: that
# one sends every call that may throw past a destructor or a catch out to a JavaScript wrapper and
# back, which took about a sixth of the scene's build before the first frame, and makes the module
# 14 % larger.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions -mtail-call -Dconstinit= -Wno-deprecated-experimental-coroutine -isystem ${CMAKE_CURRENT_LIST_DIR}/compat")
set(CMAKE_C_FLAGS_INIT "-mtail-call")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -mtail-call")

# Debian's emcc finds its JavaScript modules (acorn, ...) only through NODE_PATH, which the link
# needs; set it for the link itself so a plain `cmake --build` works too.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER env "NODE_PATH=/usr/share/nodejs")
endif()
