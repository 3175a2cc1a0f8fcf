# libxlsxwriter, by its header and library, so that a cross build finds the
# one built for its target through CMAKE_FIND_ROOT_PATH or CMAKE_PREFIX_PATH.
# Defines XlsxWriter::XlsxWriter. A static library brings zlib (and minizip,
# when it was built against the system's) along.
find_path(XLSXWRITER_INCLUDE_DIR NAMES xlsxwriter.h)
find_library(XLSXWRITER_LIBRARY NAMES xlsxwriter libxlsxwriter)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(XlsxWriter REQUIRED_VARS XLSXWRITER_LIBRARY XLSXWRITER_INCLUDE_DIR)

if(XlsxWriter_FOUND AND NOT TARGET XlsxWriter::XlsxWriter)
  add_library(XlsxWriter::XlsxWriter UNKNOWN IMPORTED)
  set_target_properties(XlsxWriter::XlsxWriter PROPERTIES
    IMPORTED_LOCATION "${XLSXWRITER_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${XLSXWRITER_INCLUDE_DIR}")
  if(XLSXWRITER_LIBRARY MATCHES "\\.a$")
    find_package(ZLIB REQUIRED)
    find_library(XLSXWRITER_MINIZIP_LIBRARY NAMES minizip)
    set(_xlsxwriter_deps ZLIB::ZLIB)
    if(XLSXWRITER_MINIZIP_LIBRARY)
      list(PREPEND _xlsxwriter_deps "${XLSXWRITER_MINIZIP_LIBRARY}")
    endif()
    set_target_properties(XlsxWriter::XlsxWriter PROPERTIES INTERFACE_LINK_LIBRARIES "${_xlsxwriter_deps}")
  endif()
endif()
mark_as_advanced(XLSXWRITER_INCLUDE_DIR XLSXWRITER_LIBRARY XLSXWRITER_MINIZIP_LIBRARY)
