# The VGA 8x16 glyphs are taken at build time from a PSF1 console font; no font data is committed.
if(NOT EXISTS "${TALVEX_FONT_PSF}")
  message(FATAL_ERROR
    "The glyph font ${TALVEX_FONT_PSF} is missing. Install Debian's console-data package "
    "(apt-get install console-data) or point TALVEX_FONT_PSF at another PSF1 8x16 font.")
endif()

add_library(psf_reader STATIC tools/font/psf_reader.cpp)
target_include_directories(psf_reader PUBLIC tools/font)
target_link_libraries(psf_reader PUBLIC ZLIB::ZLIB)

add_executable(psf_font_table tools/font/psf_font_table.cpp)
target_link_libraries(psf_font_table PRIVATE psf_reader)

# A cross build cannot run what it builds: it names the generator built for this machine.
set(TALVEX_HOST_FONT_TOOL "" CACHE FILEPATH "psf_font_table built for the build machine")
set(font_tool psf_font_table)
if(TALVEX_HOST_FONT_TOOL)
  set(font_tool "${TALVEX_HOST_FONT_TOOL}")
endif()

set(TALVEX_FONT_TABLE_CPP "${CMAKE_BINARY_DIR}/generated/vga_glyphs.cpp")
add_custom_command(
  OUTPUT "${TALVEX_FONT_TABLE_CPP}"
  COMMAND "${font_tool}" "${TALVEX_FONT_PSF}" "${TALVEX_FONT_TABLE_CPP}"
  DEPENDS "${font_tool}" "${TALVEX_FONT_PSF}"
  COMMENT "Generating the glyph table from ${TALVEX_FONT_PSF}"
  VERBATIM)
