# The window program for Windows, talvex.exe: on a static SDL2 cross-built from Debian's source
# (scripts/build-sdl-windows.sh installs it and names its folder in TALVEX_WINDOWS_SDL), without
# the X11 and Wayland pieces of the window platform, with its icon, version and manifest built in.
set(TALVEX_WINDOWS_SDL "" CACHE PATH "The static SDL2 for mingw, as installed")
set(TALVEX_HOST_ICON_TOOL "" CACHE FILEPATH "talvex-icons built for the build machine")
if(NOT TALVEX_WINDOWS_SDL OR NOT TALVEX_HOST_ICON_TOOL)
  message(FATAL_ERROR "The Windows window program needs -DTALVEX_WINDOWS_SDL=FOLDER and "
                      "-DTALVEX_HOST_ICON_TOOL=PATH (scripts/package.sh --windows passes both).")
endif()
find_package(SDL2 REQUIRED CONFIG PATHS "${TALVEX_WINDOWS_SDL}" NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH)

# The pieces that talk to an X server or a Wayland compositor stay out; src/platform/window/windows
# stands in for them.
talvex_folder_sources(TALVEX_WINDOW_SOURCES src/platform/window src/platform/window/windows)
foreach(linux_only x11_presenter x11_shared_image x11_image x11_wait x11_window_manager
                   x11_screen_watch wayland_seat
                   display_choice display_loss video_start)
  list(REMOVE_ITEM TALVEX_WINDOW_SOURCES "${CMAKE_SOURCE_DIR}/src/platform/window/${linux_only}.cpp")
endforeach()
add_library(talvex_window STATIC ${TALVEX_WINDOW_SOURCES})
target_include_directories(talvex_window PUBLIC src)
target_link_libraries(talvex_window PUBLIC talvex_core talvex_native SDL2::SDL2-static shell32 ole32 uuid user32)

# The icon, drawn by the tool of ours built for this machine; the resources name it and the
# manifest by their paths in the build tree.
set(TALVEX_WINDOWS_ICON "${CMAKE_BINARY_DIR}/generated/talvex.ico")
add_custom_command(
  OUTPUT "${TALVEX_WINDOWS_ICON}"
  COMMAND "${TALVEX_HOST_ICON_TOOL}" --ico "${TALVEX_WINDOWS_ICON}"
  DEPENDS "${TALVEX_HOST_ICON_TOOL}"
  COMMENT "Drawing the Windows icon"
  VERBATIM)
set(TALVEX_WINDOWS_MANIFEST "${CMAKE_SOURCE_DIR}/packaging/windows/talvex.manifest")
configure_file(packaging/windows/talvex.rc.in generated/talvex.rc @ONLY)
set(resources "${CMAKE_BINARY_DIR}/generated/talvex.rc")
set_source_files_properties("${resources}" PROPERTIES
  OBJECT_DEPENDS "${TALVEX_WINDOWS_ICON};${TALVEX_WINDOWS_MANIFEST}")

# WIN32: a program of the desktop, which opens no console window of its own.
add_executable(talvex WIN32 src/app/windows_main.cpp src/app/window_run.cpp "${resources}")
target_link_libraries(talvex PRIVATE talvex_window talvex_app_lib)

# The version the packages are named by (scripts/package-windows.sh).
file(WRITE "${CMAKE_BINARY_DIR}/version.txt" "${PROJECT_VERSION}")
