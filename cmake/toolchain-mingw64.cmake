# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
#         -DWORVANTA_WINDOWS_DEPS=<prefix printed by scripts/windows-deps.sh>
# With WORVANTA_WINDOWS_DEPS (or the environment variable of that name) the
# whole program builds against the Qt, libpq, OpenSSL and libxlsxwriter of
# that prefix, with the MinGW runtime as DLLs beside the executables.
# Without it only the layers without Qt and libpq are built
# (WORVANTA_ENGINE_ONLY), linked statically. Tests run under Wine when it is
# installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(NOT WORVANTA_WINDOWS_DEPS AND DEFINED ENV{WORVANTA_WINDOWS_DEPS})
  set(WORVANTA_WINDOWS_DEPS "$ENV{WORVANTA_WINDOWS_DEPS}")
endif()
# The checks that compile small projects read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WORVANTA_WINDOWS_DEPS)

if(WORVANTA_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${WORVANTA_WINDOWS_DEPS})
  # Qt's host tools (moc, rcc, uic) are the system's Qt of the same version.
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
  set(WORVANTA_ENGINE_ONLY OFF CACHE BOOL "Build only the layers without Qt and libpq" FORCE)
else()
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
  set(WORVANTA_ENGINE_ONLY ON CACHE BOOL "Build only the layers without Qt and libpq" FORCE)
endif()

find_program(WORVANTA_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(WORVANTA_WINE)
  # Through a script that keeps CTest's pipe away from the programs Wine
  # starts on the side (scripts/wine-test-run.sh).
  set(CMAKE_CROSSCOMPILING_EMULATOR env WORVANTA_WINE=${WORVANTA_WINE}
      ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-test-run.sh)
endif()
