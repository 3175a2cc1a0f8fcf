# Build speed (README, "How long the tests take"): a faster linker where one
# is installed, and the precompiled headers' functions.
#
# The test executables are many and link the same large libraries: mold on
# Linux and lld for the MinGW-w64 cross build link them in a fraction of GNU
# ld's time. Each is used only when the compiler links with it here.
option(WORVANTA_FAST_LINKER "Link with mold (Linux) or lld (MinGW-w64) when installed" ON)
if(WORVANTA_FAST_LINKER)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(_worvanta_linker mold)
  elseif(MINGW)
    set(_worvanta_linker lld)
  else()
    set(_worvanta_linker "")
  endif()
  if(_worvanta_linker)
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-fuse-ld=${_worvanta_linker}" WORVANTA_LINKS_WITH_${_worvanta_linker})
    if(WORVANTA_LINKS_WITH_${_worvanta_linker})
      add_link_options(-fuse-ld=${_worvanta_linker})
    endif()
  endif()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/precompiled_headers.cmake)
