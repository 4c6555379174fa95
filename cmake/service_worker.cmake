# Writes the service worker of the served page: the list of its files (paths relative to SITE:
# those of FILES and those listed in the file NAMES, one a line) and a version that is a digest of
# their contents, so that any change to any file makes a new cache.
#   cmake -DSITE=site -DFILES=index.html,icons/talvex-32.png,... -DNAMES=site-names.txt \
#         -DTEMPLATE=service-worker.js.in -DOUTPUT=site/service-worker.js -P service_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
if(NAMES)
  file(STRINGS "${NAMES}" named)
  list(APPEND FILES ${named})
endif()
set(digests "")
set(quoted "")
foreach(file IN LISTS FILES)
  if(NOT EXISTS "${SITE}/${file}")
    message(FATAL_ERROR "The service worker's file ${SITE}/${file} is missing")
  endif()
  file(SHA256 "${SITE}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 TALVEX_PAGE_VERSION)
list(JOIN quoted ", " TALVEX_PAGE_FILES)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
