# The WebAssembly configure (emcmake cmake): the same core and simulator compiled by Emscripten,
# plus the web page. Included before the options, so that it can set their defaults.
#
#   emcmake cmake -S . -B build/web-wasm -G Ninja -DTALVEX_WINDOW=OFF \
#     -DTALVEX_HOST_FONT_TOOL=/path/to/host/psf_font_table \
#     -DTALVEX_HOST_ICON_TOOL=/path/to/host/talvex-icons \
#     "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch"
#
# scripts/build-web.sh does all of this. Emscripten's own library ports need a download, so this
# build links no libpng, zlib or SDL: the simulator writes no PNG files here.

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release)
endif()

# No window, and by default neither the test suite nor the benchmarks (no GoogleTest for wasm).
set(TALVEX_WINDOW OFF CACHE BOOL "Build the SDL2 window program")
set(TALVEX_TESTS OFF CACHE BOOL "Build the tests")
set(TALVEX_BENCH OFF CACHE BOOL "Build the benchmarks")
if(TALVEX_WINDOW)
  message(FATAL_ERROR "The window program does not build for the web: configure with -DTALVEX_WINDOW=OFF")
endif()

# The core recovers from run errors by exceptions; JavaScript-based ones are the kind that
# combines with Asyncify in this toolchain.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# emcmake's own test emulator passes a flag Node 20 rejects; Node 20 also needs fetch turned off
# to load a local .wasm.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR OR CMAKE_CROSSCOMPILING_EMULATOR MATCHES "experimental-wasm-threads")
  set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch" CACHE STRING
      "How to run the Node builds" FORCE)
endif()

# The glyph table comes from cmake/font.cmake, which a web build includes as the native one does.
