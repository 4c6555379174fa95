# The web build's link steps: the simulator for Node and the page. Included at the end of the
# top-level CMakeLists.txt in an Emscripten configure (see cmake/web.cmake).

# talvex-sim under Node sees the real files (NODERAWFS) and behaves as the native one; run it as
#   node --no-experimental-fetch build/web-wasm/talvex-sim.js [options] SCRIPT
target_link_options(talvex-sim PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
                    -sEXIT_RUNTIME=1)

# The page: the program on the web platform, its waits turned into sleeps by Asyncify. The
# asynchronous imports are emscripten_sleep (the busy core's turn for the browser), the sleep that
# a key ends (page_sleep.js) and the rename that waits for the page's store (store_rename.js). Asyncify must assume that any indirect call or call
# inside a try may sleep; the standard library never calls back into the program on the way to a
# sleep (no std::function on the page's paths), so it is left uninstrumented: a third less wasm.
talvex_folder_sources(TALVEX_WEB_BROWSER_SOURCES src/platform/web/browser)
add_library(talvex_web_browser STATIC ${TALVEX_WEB_BROWSER_SOURCES})
target_link_libraries(talvex_web_browser PUBLIC talvex_web_logic)

set(TALVEX_PAGE_DIR "${CMAKE_SOURCE_DIR}/src/platform/web/browser")
# The samples go in under plain names of their own folder (a '&' would need shell quoting).
set(TALVEX_SAMPLES_DIR "${CMAKE_BINARY_DIR}/web-samples")
foreach(text pork.txt "S&L.txt")
  configure_file("${CMAKE_SOURCE_DIR}/data/${text}" "${TALVEX_SAMPLES_DIR}/${text}" COPYONLY)
endforeach()

# Smallest over fastest for what a visitor downloads: the page's work is light.
set(TALVEX_WEB_LINK_OPTIMISE -Oz -sMALLOC=emmalloc -sSUPPORT_LONGJMP=0
    CACHE STRING "Optimisation options for linking the page")
# The page's scripts, in the order they are put ahead of the program, and its own rename.
set(TALVEX_PAGE_SCRIPTS "${TALVEX_PAGE_DIR}/file_store.js" "${TALVEX_PAGE_DIR}/stored_folder.js"
    "${TALVEX_PAGE_DIR}/idle_sleep.js" "${TALVEX_PAGE_DIR}/page.js")
set(TALVEX_PAGE_RENAME "${TALVEX_PAGE_DIR}/store_rename.js")
set(TALVEX_PAGE_SLEEP "${TALVEX_PAGE_DIR}/page_sleep.js")
list(TRANSFORM TALVEX_PAGE_SCRIPTS PREPEND "--pre-js=" OUTPUT_VARIABLE TALVEX_PAGE_PRE_JS)
# A function with one caller is merged into it only when small (BINARYEN_EXTRA_PASSES): otherwise
# the optimiser folds all the main screen's code into one function of 20 KB, which the browser's
# optimising compiler takes some 35 ms of CPU over, seconds into the clock's run; split, the parts
# that run every tick are quick to compile and the rest, run once, is never compiled again.
set(TALVEX_PAGE_LINK_OPTIONS
    -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=100
    -sASYNCIFY=1 "-sASYNCIFY_IMPORTS=['emscripten_sleep','talvex_page_sleep','__syscall_rename']"
    "-sASYNCIFY_REMOVE=['std::*']" -sASYNCIFY_STACK_SIZE=65536
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
    "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','stringToUTF8']"
    ${TALVEX_PAGE_PRE_JS} "--js-library=${TALVEX_PAGE_RENAME}" "--js-library=${TALVEX_PAGE_SLEEP}"
    ${TALVEX_WEB_LINK_OPTIMISE})
set(TALVEX_PAGE_LINK_DEPENDS ${TALVEX_PAGE_SCRIPTS} "${TALVEX_PAGE_RENAME}" "${TALVEX_PAGE_SLEEP}")

# talvex.js, talvex.wasm and talvex.data, which the served page takes under names made from their
# contents (cmake/web_site.cmake).
add_executable(talvex-page src/app/web_main.cpp)
target_link_libraries(talvex-page PRIVATE talvex_web_browser)
set_target_properties(talvex-page PROPERTIES OUTPUT_NAME talvex RUNTIME_OUTPUT_DIRECTORY
                      "${CMAKE_BINARY_DIR}/program")
target_link_options(talvex-page PRIVATE ${TALVEX_PAGE_LINK_OPTIONS}
                    "--preload-file=${TALVEX_SAMPLES_DIR}@/samples")
set_property(TARGET talvex-page APPEND PROPERTY LINK_DEPENDS ${TALVEX_PAGE_LINK_DEPENDS})

# talvex.html: everything in one file (wasm and samples inline), which also runs from file://.
add_executable(talvex-page-single src/app/web_main.cpp)
target_link_libraries(talvex-page-single PRIVATE talvex_web_browser)
set_target_properties(talvex-page-single PROPERTIES OUTPUT_NAME talvex-single
                      RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/single")
target_link_options(talvex-page-single PRIVATE ${TALVEX_PAGE_LINK_OPTIONS} -sSINGLE_FILE=1
                    "--embed-file=${TALVEX_SAMPLES_DIR}@/samples")
set_property(TARGET talvex-page-single APPEND PROPERTY LINK_DEPENDS ${TALVEX_PAGE_LINK_DEPENDS})

# index.html with its scripts, icons, manifest and service worker beside the program, and the
# single-file talvex.html.
include(cmake/web_site.cmake)
