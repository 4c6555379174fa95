# Cross-building for 64-bit ARM (a Raspberry Pi 3, 4 or 5 and most other ARM boards) on a Debian
# amd64 machine through multiarch: Debian's cross compilers and the :arm64 library packages,
# which scripts/install-deps.sh arm64 installs. scripts/package.sh --arch arm64 uses this file.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Libraries from /usr/lib/aarch64-linux-gnu, their .pc files through Debian's cross pkg-config.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")
# Programs found at configure time (gzip, the host tools) run on the build machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# The Debian architecture the package is made for.
set(TALVEX_DEBIAN_ARCHITECTURE arm64)
