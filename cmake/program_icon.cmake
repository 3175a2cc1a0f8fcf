# The program's icon, drawn at build time from src/app/icon/draw_icon.sh:
# one PNG per size (the window icon, on every platform) and, for Windows,
# the .ico that the executables, the shortcut and the installers carry.
# Sets WORVANTA_ICON_PNGS, WORVANTA_ICON_ICO (Windows only) and the target
# worvanta_icon that makes them.
find_program(WORVANTA_CONVERT convert)
if(NOT WORVANTA_CONVERT)
  message(FATAL_ERROR "ImageMagick's convert draws the program's icon: bash scripts/install-deps.sh installs it")
endif()
set(WORVANTA_ICON_SIZES 16 24 32 48 256)
set(_icon_dir ${CMAKE_BINARY_DIR}/icon)
set(WORVANTA_ICON_PNGS "")
foreach(size ${WORVANTA_ICON_SIZES})
  list(APPEND WORVANTA_ICON_PNGS ${_icon_dir}/wOrvanta-${size}.png)
endforeach()
set(_icon_script ${CMAKE_SOURCE_DIR}/src/app/icon/draw_icon.sh)
add_custom_command(OUTPUT ${WORVANTA_ICON_PNGS}
  COMMAND bash ${_icon_script} ${_icon_dir}
  DEPENDS ${_icon_script}
  COMMENT "Drawing the program's icon")
set(_icon_outputs ${WORVANTA_ICON_PNGS})

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  find_program(WORVANTA_ICOTOOL icotool)
  if(NOT WORVANTA_ICOTOOL)
    message(FATAL_ERROR "icoutils' icotool makes the program's .ico: bash scripts/install-deps.sh windows installs it")
  endif()
  set(WORVANTA_ICON_ICO ${_icon_dir}/wOrvanta.ico)
  # The small sizes as bitmaps, which every Windows version draws; 256 px as
  # PNG, as Windows Vista and later expect it.
  set(_bitmaps ${WORVANTA_ICON_PNGS})
  list(FILTER _bitmaps EXCLUDE REGEX "-256\\.png$")
  add_custom_command(OUTPUT ${WORVANTA_ICON_ICO}
    COMMAND ${WORVANTA_ICOTOOL} -c -o ${WORVANTA_ICON_ICO} ${_bitmaps} -r ${_icon_dir}/wOrvanta-256.png
    DEPENDS ${WORVANTA_ICON_PNGS}
    COMMENT "Making wOrvanta.ico")
  list(APPEND _icon_outputs ${WORVANTA_ICON_ICO})
endif()
add_custom_target(worvanta_icon DEPENDS ${_icon_outputs})
