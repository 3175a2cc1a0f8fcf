# Runs the demo-password check as a configuration would:
#   cmake -DBUILD_TYPE=... -DDEMO_BUILD=ON|OFF -DDIRECTORY_PASSWORD=... -DCOMPANY_PASSWORD=... -P this file
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/demo_passwords.cmake)
set(WORVANTA_DIRECTORY_PASSWORD "${DIRECTORY_PASSWORD}")
set(WORVANTA_COMPANY_PASSWORD "${COMPANY_PASSWORD}")
worvanta_check_demo_passwords("${BUILD_TYPE}" "${DEMO_BUILD}" WORVANTA_DIRECTORY_PASSWORD WORVANTA_COMPANY_PASSWORD)
message(STATUS "configuration accepted")
