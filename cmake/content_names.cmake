cmake_minimum_required(VERSION 3.25)
# Writes the served page's code under names made from its contents: each plain script as
# NAME.<digest>.js, the program as talvex.<digest>.js with its talvex.<digest>.wasm and
# talvex.<digest>.data, and index.html pointing at them. A name then always stands for the same
# bytes, so that a page can never load the program of one build with the wasm of another, from a
# cache or from a host half-way through an update. Files of earlier builds are removed from SITE.
# The names written go to NAMES, one a line, for the service worker's list.
#   cmake -DPAGE=index.html -DSCRIPTS=loading.js,... -DPROGRAM=dir/with/talvex.js -DSITE=site \
#         -DNAMES=site-names.txt -P content_names.cmake
string(REPLACE "," ";" SCRIPTS "${SCRIPTS}")
set(DIGEST_LENGTH 16)

# The name for contents of a file called base.extension.
function(content_name base extension contents out)
  string(SHA256 digest "${contents}")
  string(SUBSTRING "${digest}" 0 ${DIGEST_LENGTH} digest)
  set(${out} "${base}.${digest}.${extension}" PARENT_SCOPE)
endfunction()

# Replaces the one occurrence of old in text with new; a text with none or several is an error,
# as the build could then not promise what the page loads.
function(replace_once text_var old new what)
  string(FIND "${${text_var}}" "${old}" first)
  string(FIND "${${text_var}}" "${old}" last REVERSE)
  if(first EQUAL -1 OR NOT first EQUAL last)
    message(FATAL_ERROR "${what} must name ${old} exactly once")
  endif()
  string(REPLACE "${old}" "${new}" replaced "${${text_var}}")
  set(${text_var} "${replaced}" PARENT_SCOPE)
endfunction()

set(written "")
file(READ "${PAGE}" page)

# The wasm and the data are read as bytes (hex) for their digests and copied as they are.
foreach(extension wasm data)
  file(SHA256 "${PROGRAM}/talvex.${extension}" digest)
  string(SUBSTRING "${digest}" 0 ${DIGEST_LENGTH} digest)
  set(name_${extension} "talvex.${digest}.${extension}")
  file(COPY_FILE "${PROGRAM}/talvex.${extension}" "${SITE}/${name_${extension}}" ONLY_IF_DIFFERENT)
  list(APPEND written "${name_${extension}}")
endforeach()

file(READ "${PROGRAM}/talvex.js" program)
replace_once(program "\"talvex.wasm\"" "\"${name_wasm}\"" "talvex.js")
replace_once(program "REMOTE_PACKAGE_BASE=\"talvex.data\"" "REMOTE_PACKAGE_BASE=\"${name_data}\"" "talvex.js")
content_name(talvex js "${program}" name_js)
file(WRITE "${SITE}/${name_js}" "${program}")
list(APPEND written "${name_js}")
replace_once(page "<script src=\"talvex.js\"></script>" "<script src=\"${name_js}\"></script>" "index.html")

foreach(script IN LISTS SCRIPTS)
  get_filename_component(base "${script}" NAME_WE)
  file(READ "${script}" contents)
  content_name("${base}" js "${contents}" name)
  file(COPY_FILE "${script}" "${SITE}/${name}" ONLY_IF_DIFFERENT)
  list(APPEND written "${name}")
  replace_once(page "<script src=\"${base}.js\"" "<script src=\"${name}\"" "index.html")
endforeach()
file(WRITE "${SITE}/index.html" "${page}")

# What earlier builds left in SITE under names of this kind.
file(GLOB earlier RELATIVE "${SITE}" "${SITE}/*.js" "${SITE}/*.wasm" "${SITE}/*.data")
foreach(name IN LISTS earlier)
  if(name MATCHES "^[a-z_]+\\.[0-9a-f]+\\.(js|wasm|data)$" AND NOT name IN_LIST written)
    file(REMOVE "${SITE}/${name}")
  endif()
endforeach()
list(JOIN written "\n" lines)
file(WRITE "${NAMES}" "${lines}\n")
