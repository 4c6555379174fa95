cmake_minimum_required(VERSION 3.25)
# Writes the single-file page: index.html with every script put inline (talvex.js from SCRIPT,
# the page's own scripts from beside PAGE), the favicon as a data address, and without the lines
# marked data-served-only (the manifest and the service worker, which a page opened from disk
# cannot use).
#   cmake -DPAGE=index.html -DSCRIPT=talvex-single.js -DFAVICON=talvex-32.png \
#         -DOUTPUT=talvex.html -P inline_page.cmake
file(READ "${PAGE}" page)
get_filename_component(page_dir "${PAGE}" DIRECTORY)

string(REGEX REPLACE "[^\n]*data-served-only[^\n]*\n" "" page "${page}")

string(REGEX MATCH "<link rel=\"icon\"[^>]*>" icon_link "${page}")
if(icon_link)
  file(READ "${FAVICON}" icon HEX)
  string(REGEX REPLACE "(..)" "%\\1" icon "${icon}")
  string(REGEX REPLACE "href=\"[^\"]*\"" "href=\"data:image/png,${icon}\"" inline_link "${icon_link}")
  string(REPLACE "${icon_link}" "${inline_link}" page "${page}")
endif()

string(REGEX MATCHALL "<script src=\"[^\"]+\"></script>" tags "${page}")
if(NOT "<script src=\"talvex.js\"></script>" IN_LIST tags)
  message(FATAL_ERROR "${PAGE} has no <script src=\"talvex.js\"></script> to replace")
endif()
foreach(tag IN LISTS tags)
  string(REGEX REPLACE "<script src=\"([^\"]+)\"></script>" "\\1" name "${tag}")
  if(name STREQUAL "talvex.js")
    set(source "${SCRIPT}")
  else()
    set(source "${page_dir}/${name}")
  endif()
  file(READ "${source}" script)
  string(FIND "${script}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${source} holds \"</script\", which would end the inline script early")
  endif()
  string(REPLACE "${tag}" "<script>\n${script}\n</script>" page "${page}")
endforeach()
file(WRITE "${OUTPUT}" "${page}")
