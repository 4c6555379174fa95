# The web build's link steps: the simulator for Node and the page. Included at the end of the
# top-level CMakeLists.txt in an Emscripten configure (see cmake/web.cmake).

# talvex-sim under Node sees the real files (NODERAWFS) and behaves as the native one; run it as
#   node --no-experimental-fetch build/web-wasm/talvex-sim.js [options] SCRIPT
if(TARGET talvex-sim)
  target_link_options(talvex-sim PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
                      -sEXIT_RUNTIME=1)
endif()
