# The Debian package, made by CPack from the install rules (scripts/package.sh runs it). Its
# dependencies are worked out by dpkg-shlibdeps from the libraries the programs link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talvex)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "TALVEX developers <maintainers@users.noreply.c-seed-ca8d1eed.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A cross build's toolchain file names the architecture; otherwise dpkg's own is taken.
if(TALVEX_DEBIAN_ARCHITECTURE)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${TALVEX_DEBIAN_ARCHITECTURE}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "national debt clock of the United States in 1993")
# The extended description; CPack indents it and marks the empty line as Debian wants.
set(CPACK_PACKAGE_DESCRIPTION
    "TALVEX works out, from the national debt at the start of fiscal year 1993,
the yearly deficit and the number of taxpayers, the debt at this moment, and
counts it up on a 640x480, 16-colour screen about every tenth of a second,
with the burden per taxpayer and per capita, a debt chart, an automobile
animation, a scene of homes around the Earth, background pages and a dialog
that edits and saves the figures.

The package also holds talvex-sim, which runs the program on a virtual clock
from a script, for tests and screenshots.")
include(CPack)
