# The served page, build/web-wasm/site/: index.html, its plain scripts, the program (talvex.js,
# .wasm, .data), the icons, the web app manifest and the service worker that keeps all of these
# for visits without a network; beside them the single-file talvex.html, which needs none of the
# extras. Included by cmake/web_targets.cmake.

# The icons are drawn by the icon drawer, which writes PNG through libpng: a tool for the host,
# as the glyph table's generator is.
set(TALVEX_HOST_ICON_TOOL "" CACHE FILEPATH "talvex-icons built for the host, which draws the page's icons")
if(NOT TALVEX_HOST_ICON_TOOL)
  message(FATAL_ERROR
    "A web build needs the icon drawer built for the host: pass -DTALVEX_HOST_ICON_TOOL=PATH "
    "(scripts/build-web.sh builds it).")
endif()

set(site "${CMAKE_BINARY_DIR}/site")
set(TALVEX_PAGE_SCRIPTS loading.js served.js layout.js touch_strip.js line_ends.js)
set(TALVEX_WEB_ICONS icons/talvex-32.png icons/talvex-192.png icons/talvex-512.png
    icons/talvex-maskable-512.png)
# Every file of the served page but the worker itself, as the worker caches them.
set(TALVEX_SITE_FILES index.html ${TALVEX_PAGE_SCRIPTS} talvex.webmanifest ${TALVEX_WEB_ICONS}
    talvex.js talvex.wasm talvex.data)

set(icon_outputs ${TALVEX_WEB_ICONS})
list(TRANSFORM icon_outputs PREPEND "${site}/")
add_custom_command(
  OUTPUT ${icon_outputs}
  COMMAND "${TALVEX_HOST_ICON_TOOL}" --web "${site}/icons"
  DEPENDS "${TALVEX_HOST_ICON_TOOL}"
  COMMENT "Drawing the page's icons"
  VERBATIM)

set(page_sources index.html ${TALVEX_PAGE_SCRIPTS} talvex.webmanifest)
set(page_outputs ${page_sources})
list(TRANSFORM page_outputs PREPEND "${site}/")
list(TRANSFORM page_sources PREPEND "${TALVEX_PAGE_DIR}/")
add_custom_command(
  OUTPUT ${page_outputs}
  COMMAND ${CMAKE_COMMAND} -E copy ${page_sources} "${site}"
  DEPENDS ${page_sources}
  COMMENT "Copying the page and its scripts"
  VERBATIM)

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
set(site_files ${TALVEX_SITE_FILES})
list(TRANSFORM site_files PREPEND "${site}/")
list(REMOVE_ITEM site_files "${site}/talvex.js" "${site}/talvex.wasm" "${site}/talvex.data")
add_custom_command(
  OUTPUT "${site}/service-worker.js"
  COMMAND ${CMAKE_COMMAND} "-DSITE=${site}" "-DFILES=${site_file_names}"
          "-DTEMPLATE=${TALVEX_PAGE_DIR}/service-worker.js.in" "-DOUTPUT=${site}/service-worker.js"
          -P "${CMAKE_SOURCE_DIR}/cmake/service_worker.cmake"
  DEPENDS ${site_files} talvex-page "${TALVEX_PAGE_DIR}/service-worker.js.in"
          "${CMAKE_SOURCE_DIR}/cmake/service_worker.cmake"
  COMMENT "Writing the service worker with the page's file list"
  VERBATIM)

add_custom_target(talvex-site ALL DEPENDS ${page_outputs} ${icon_outputs} "${site}/talvex.html"
                                         "${site}/service-worker.js" talvex-page)
