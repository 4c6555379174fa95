# The served page, build/web-wasm/site/: index.html, its plain scripts and the program
# (talvex.js, .wasm, .data) under names made from their contents, the icons, the web app manifest
# and the service worker that keeps all of these for visits without a network; beside them the
# single-file talvex.html, which needs none of the extras. Included by cmake/web_targets.cmake.

# The icons are drawn by the icon drawer, which writes PNG through libpng: a tool for the host,
# as the glyph table's generator is.
set(TALVEX_HOST_ICON_TOOL "" CACHE FILEPATH "talvex-icons built for the host, which draws the page's icons")
if(NOT TALVEX_HOST_ICON_TOOL)
  message(FATAL_ERROR
    "A web build needs the icon drawer built for the host: pass -DTALVEX_HOST_ICON_TOOL=PATH "
    "(scripts/build-web.sh builds it).")
endif()

set(site "${CMAKE_BINARY_DIR}/site")
set(TALVEX_PAGE_SCRIPTS loading.js notice.js served.js layout.js touch_strip.js line_ends.js)
set(TALVEX_WEB_ICONS icons/talvex-32.png icons/talvex-192.png icons/talvex-512.png
    icons/talvex-maskable-512.png)
# The files of the served page that keep their names; the scripts and the program take names
# made from their contents (cmake/content_names.cmake), listed in site-names.txt.
set(TALVEX_SITE_FILES index.html talvex.webmanifest ${TALVEX_WEB_ICONS})
set(program "${CMAKE_BINARY_DIR}/program")
set(names_list "${CMAKE_BINARY_DIR}/site-names.txt")

set(icon_outputs ${TALVEX_WEB_ICONS})
list(TRANSFORM icon_outputs PREPEND "${site}/")
add_custom_command(
  OUTPUT ${icon_outputs}
  COMMAND "${TALVEX_HOST_ICON_TOOL}" --web "${site}/icons"
  DEPENDS "${TALVEX_HOST_ICON_TOOL}"
  COMMENT "Drawing the page's icons"
  VERBATIM)

add_custom_command(
  OUTPUT "${site}/talvex.webmanifest"
  COMMAND ${CMAKE_COMMAND} -E copy "${TALVEX_PAGE_DIR}/talvex.webmanifest" "${site}"
  DEPENDS "${TALVEX_PAGE_DIR}/talvex.webmanifest"
  COMMENT "Copying the web app manifest"
  VERBATIM)

set(page_sources index.html ${TALVEX_PAGE_SCRIPTS})
list(TRANSFORM page_sources PREPEND "${TALVEX_PAGE_DIR}/")
set(script_sources ${TALVEX_PAGE_SCRIPTS})
list(TRANSFORM script_sources PREPEND "${TALVEX_PAGE_DIR}/")
string(REPLACE ";" "," script_list "${script_sources}")

add_custom_command(
  OUTPUT "${site}/talvex.html"
  COMMAND ${CMAKE_COMMAND} "-DPAGE=${TALVEX_PAGE_DIR}/index.html"
          "-DSCRIPT=$<TARGET_FILE:talvex-page-single>" "-DFAVICON=${site}/icons/talvex-32.png"
          "-DOUTPUT=${site}/talvex.html" -P "${CMAKE_SOURCE_DIR}/cmake/inline_page.cmake"
  DEPENDS ${page_sources} talvex-page-single "${site}/icons/talvex-32.png"
          "${CMAKE_SOURCE_DIR}/cmake/inline_page.cmake"
  COMMENT "Writing the single-file talvex.html"
  VERBATIM)

string(REPLACE ";" "," site_file_names "${TALVEX_SITE_FILES}")
set(kept_files talvex.webmanifest ${TALVEX_WEB_ICONS})
list(TRANSFORM kept_files PREPEND "${site}/")
add_custom_command(
  OUTPUT "${site}/index.html" "${site}/service-worker.js" "${names_list}"
  COMMAND ${CMAKE_COMMAND} "-DPAGE=${TALVEX_PAGE_DIR}/index.html" "-DSCRIPTS=${script_list}"
          "-DPROGRAM=${program}" "-DSITE=${site}" "-DNAMES=${names_list}"
          -P "${CMAKE_SOURCE_DIR}/cmake/content_names.cmake"
  COMMAND ${CMAKE_COMMAND} "-DSITE=${site}" "-DFILES=${site_file_names}" "-DNAMES=${names_list}"
          "-DTEMPLATE=${TALVEX_PAGE_DIR}/service-worker.js.in" "-DOUTPUT=${site}/service-worker.js"
          -P "${CMAKE_SOURCE_DIR}/cmake/service_worker.cmake"
  DEPENDS ${page_sources} ${kept_files} talvex-page "$<TARGET_FILE:talvex-page>"
          "${TALVEX_PAGE_DIR}/service-worker.js.in"
          "${CMAKE_SOURCE_DIR}/cmake/content_names.cmake" "${CMAKE_SOURCE_DIR}/cmake/service_worker.cmake"
  COMMENT "Naming the page's code by its contents and writing the service worker's file list"
  VERBATIM)

add_custom_target(talvex-site ALL DEPENDS ${icon_outputs} "${site}/talvex.webmanifest"
                                         "${site}/talvex.html" "${site}/index.html"
                                         "${site}/service-worker.js" talvex-page)
