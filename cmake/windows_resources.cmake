# Windows resources of the program's executables: the version information
# (from the project's version), the program's icon and the application
# manifest (DPI awareness, common controls 6, supported Windows versions,
# asInvoker). Elsewhere the function does nothing.
#   worvanta_windows_resources(TARGET "File description")
set(WORVANTA_PUBLISHER "wOrvanta" CACHE STRING "Publisher named in the executables' properties and the installers")
set(WORVANTA_COPYRIGHT "Copyright (C) 2026 wOrvanta" CACHE STRING "Legal copyright of the executables")
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  enable_language(RC)
endif()
set(_worvanta_windows_dir ${CMAKE_CURRENT_LIST_DIR}/../packaging/windows)

function(worvanta_windows_resources target description)
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
    return()
  endif()
  set(RC_FILE_DESCRIPTION "${description}")
  set(RC_INTERNAL_NAME "${target}")
  set(RC_ORIGINAL_FILENAME "${target}.exe")
  set(RC_ICON "${WORVANTA_ICON_ICO}")
  set(RC_MANIFEST "${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest")
  configure_file(${_worvanta_windows_dir}/application.manifest.in ${RC_MANIFEST} @ONLY)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${_worvanta_windows_dir}/version.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${WORVANTA_ICON_ICO};${RC_MANIFEST}")
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} worvanta_icon)
endfunction()
