# Builds with the sanitizers and the fuzz targets. Included before any target is made, so that
# the flags reach every library, program, test and benchmark of the build.
option(TALVEX_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TALVEX_FUZZ "Build the libFuzzer targets of fuzz/ (clang only; turns on TALVEX_SANITIZE)" OFF)

if(TALVEX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TALVEX_FUZZ needs clang++ (libFuzzer); this build uses ${CMAKE_CXX_COMPILER_ID}")
  endif()
  set(TALVEX_SANITIZE ON CACHE BOOL "" FORCE)
  # Coverage for the fuzzer everywhere; only the fuzz targets link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(TALVEX_SANITIZE)
  # Any report stops the program at once, so a fault cannot scroll past in a passing run.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
