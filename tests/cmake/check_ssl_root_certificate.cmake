# Runs the CA certificate setting as a configuration would:
#   cmake -DVALUE=... -P this file         (VALUE: a file's path, or PEM text)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ssl_settings.cmake)
worvanta_ssl_root_certificate("${VALUE}" pem)
string(LENGTH "${pem}" length)
message(STATUS "certificate of ${length} characters accepted")
