# Precompiled headers. Most of a unit's compile time here goes into reading
# the same headers again (Qt's widgets, GoogleTest, the standard library):
# each set below is compiled once per build folder, by a small target of its
# own, and reused by every target that can take it (REUSE_FROM). GCC takes a
# precompiled header only when the unit is compiled with the options it was
# made with (the -O level, -fPIC, the standard, the sanitizers), hence one
# set per kind of target, each made in the folder whose options its targets
# share (src/ and bench/ here, tests/ in tests/CMakeLists.txt), and none for
# the engine (C++23) or the Qt-free libraries (little to gain).
#
# With a compiler launcher (ccache) they are off by default: the cache
# already skips unchanged units and cannot use a precompiled header without
# settings of its own; such builds also show a unit that does not include
# what it uses, which the force-included headers would hide.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(_worvanta_pch_default OFF)
else()
  set(_worvanta_pch_default ON)
endif()
option(WORVANTA_PRECOMPILED_HEADERS "Precompiled headers for Qt, GoogleTest and the standard library"
       ${_worvanta_pch_default})

# The headers most units include.
set(WORVANTA_PCH_STANDARD <algorithm> <cstddef> <cstdint> <functional> <memory> <optional> <ostream>
    <stdexcept> <string> <string_view> <utility> <vector>)
set(WORVANTA_PCH_QT <QAction> <QApplication> <QDir> <QFile> <QFileInfo> <QHeaderView> <QLabel> <QLineEdit>
    <QLocale> <QMenu> <QMessageBox> <QPushButton> <QString> <QTableView> <QTimer> <QWidget>)
set(WORVANTA_PCH_GTEST <gtest/gtest.h>)

# worvanta_precompiled_header_set(NAME HEADERS <header>... LINK <library>...):
# the target NAME that compiles the headers once, with the include folders
# and options of the libraries it links.
function(worvanta_precompiled_header_set name)
  cmake_parse_arguments(ARG "" "" "HEADERS;LINK" ${ARGN})
  set(unit ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${unit})
    file(WRITE ${unit} "// The unit that makes the precompiled headers of ${name}.\n")
  endif()
  add_library(${name} STATIC ${unit})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# Whether TARGET links one of the libraries in the list named by WANTED,
# directly or through the project's own libraries.
function(_worvanta_links_any target wanted out)
  set(found OFF)
  set(pending ${target})
  set(seen "")
  while(pending AND NOT found)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      list(APPEND pending ${aliased})
      continue()
    endif()
    get_target_property(imported ${current} IMPORTED)
    if(imported)
      continue()
    endif()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(libraries ${current} ${property})
      if(NOT libraries)
        continue()
      endif()
      foreach(library ${libraries})
        if(library IN_LIST ${wanted})
          set(found ON)
        else()
          list(APPEND pending ${library})
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# worvanta_reuse_precompiled_headers(DIRECTORIES <folder>... [WIDGETS set]
#   [WIDGETS_GTEST set] [GTEST set]): every executable and static library of
# those folders takes the set that fits it: WIDGETS_GTEST for what links Qt's
# widgets and GoogleTest, WIDGETS for what links the widgets alone, GTEST for
# what links GoogleTest alone; a target that fits none, or whose standard is
# not the project's, takes none.
set(WORVANTA_WIDGETS_LIBRARIES Qt6::Widgets)
set(WORVANTA_QT_LIBRARIES Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Test)
set(WORVANTA_GTEST_LIBRARIES GTest::gtest GTest::gtest_main GTest::GTest GTest::Main gtest gtest_main)
function(worvanta_reuse_precompiled_headers)
  cmake_parse_arguments(ARG "" "WIDGETS;WIDGETS_GTEST;GTEST" "DIRECTORIES" ${ARGN})
  foreach(directory ${ARG_DIRECTORIES})
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      get_target_property(standard ${target} CXX_STANDARD)
      # A windowed Windows program's main is Qt's (QT_NEEDS_QMAIN): a
      # definition the sets were not made with.
      get_target_property(windowed ${target} WIN32_EXECUTABLE)
      if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY)$" OR (standard AND NOT standard EQUAL CMAKE_CXX_STANDARD)
         OR (windowed AND WIN32))
        continue()
      endif()
      _worvanta_links_any(${target} WORVANTA_WIDGETS_LIBRARIES widgets)
      _worvanta_links_any(${target} WORVANTA_QT_LIBRARIES qt)
      _worvanta_links_any(${target} WORVANTA_GTEST_LIBRARIES gtest)
      set(chosen "")
      if(qt AND NOT widgets)
        # Qt Core alone brings definitions of its own (on Windows) and not
        # the widgets' include folders: no set fits.
      elseif(widgets AND gtest)
        set(chosen ${ARG_WIDGETS_GTEST})
      elseif(widgets)
        set(chosen ${ARG_WIDGETS})
      elseif(gtest)
        set(chosen ${ARG_GTEST})
      endif()
      if(chosen AND NOT target STREQUAL chosen)
        target_precompile_headers(${target} REUSE_FROM ${chosen})
      endif()
    endforeach()
  endforeach()
endfunction()
