# What `cmake --install` and the Debian package put in place: the program and its launcher, the
# simulator, the sample texts, the desktop entry with its icons, the AppStream metadata, the
# manual pages and the copyright and change log.
include(GNUInstallDirs)

# The AppStream id, reversed from the maintainers' mail domain until the project has one.
set(TALVEX_APPSTREAM_ID example.c_seed_ca8d1eed.talvex)

# The icon, drawn by a tool of ours from the program's own pictures at every hicolor size; it
# writes PNG through libpng.
set(TALVEX_ICON_DIR "${CMAKE_BINARY_DIR}/packaging/icons")
set(TALVEX_PACKAGING_FILES)
if(NOT EMSCRIPTEN)
  add_library(talvex_icon_lib STATIC tools/icon/icon_picture.cpp tools/icon/icon_png.cpp
              tools/icon/icon_ico.cpp)
  target_include_directories(talvex_icon_lib PUBLIC tools/icon)
  target_link_libraries(talvex_icon_lib PUBLIC talvex_core PkgConfig::PNG)
  add_executable(talvex-icons tools/icon/make_icons.cpp)
  target_link_libraries(talvex-icons PRIVATE talvex_icon_lib)
  # A cross build draws them with the tool built for this machine.
  set(TALVEX_HOST_ICON_TOOL "" CACHE FILEPATH "talvex-icons built for the build machine")
  set(icon_tool talvex-icons)
  if(TALVEX_HOST_ICON_TOOL)
    set(icon_tool "${TALVEX_HOST_ICON_TOOL}")
  endif()
  add_custom_command(
    OUTPUT "${TALVEX_ICON_DIR}/256x256/apps/talvex.png"
    COMMAND "${icon_tool}" "${TALVEX_ICON_DIR}"
    DEPENDS "${icon_tool}"
    COMMENT "Drawing the icons"
    VERBATIM)
  list(APPEND TALVEX_PACKAGING_FILES "${TALVEX_ICON_DIR}/256x256/apps/talvex.png")
endif()

# Manual pages and the change log, compressed as Debian wants them (-n: no name or time inside).
function(talvex_gzip source output)
  add_custom_command(
    OUTPUT "${output}"
    COMMAND gzip -9n -c "${source}" > "${output}"
    DEPENDS "${source}"
    VERBATIM)
  set(TALVEX_PACKAGING_FILES ${TALVEX_PACKAGING_FILES} "${output}" PARENT_SCOPE)
endfunction()
set(packaging_out "${CMAKE_BINARY_DIR}/packaging")
configure_file(packaging/talvex.6.in "${packaging_out}/talvex.6" @ONLY)
configure_file(packaging/talvex-sim.1.in "${packaging_out}/talvex-sim.1" @ONLY)
talvex_gzip("${packaging_out}/talvex.6" "${packaging_out}/talvex.6.gz")
talvex_gzip("${CMAKE_SOURCE_DIR}/packaging/talvex-launch.6" "${packaging_out}/talvex-launch.6.gz")
talvex_gzip("${packaging_out}/talvex-sim.1" "${packaging_out}/talvex-sim.1.gz")
talvex_gzip("${CMAKE_SOURCE_DIR}/packaging/changelog" "${packaging_out}/changelog.gz")
add_custom_target(talvex_packaging_files ALL DEPENDS ${TALVEX_PACKAGING_FILES})

if(TALVEX_WINDOW)
  install(TARGETS talvex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Started from the desktop the program runs in a per-user folder, which the launcher makes
  # and stocks with the sample texts.
  install(PROGRAMS packaging/talvex-launch DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(TALVEX_LAUNCHER "${CMAKE_INSTALL_FULL_BINDIR}/talvex-launch")
  configure_file(packaging/talvex.desktop.in "${packaging_out}/talvex.desktop" @ONLY)
  install(FILES "${packaging_out}/talvex.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES packaging/${TALVEX_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(DIRECTORY "${TALVEX_ICON_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES "${packaging_out}/talvex.6.gz" "${packaging_out}/talvex-launch.6.gz"
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
install(TARGETS talvex-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES "${packaging_out}/talvex-sim.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/pork.txt "data/S&L.txt" DESTINATION ${CMAKE_INSTALL_DATADIR}/talvex)
install(FILES packaging/copyright "${packaging_out}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# A kiosk that boots into the clock: a systemd unit to copy into /etc/systemd/system/.
install(FILES "packaging/talvex-kiosk@.service" DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME talvex)
