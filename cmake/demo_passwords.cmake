# The throwaway password of the demo and test servers (scripts/pg-cluster.sh).
set(WORVANTA_DEMO_PASSWORD "varnok-demo")

# worvanta_check_demo_passwords(<build type> <demo build> <password variable>...)
# Stops the configuration of a build that could be shipped (any build type
# but Debug) while one of the named password variables still holds the demo
# password, unless the build says it is a demo or test build.
function(worvanta_check_demo_passwords build_type demo_build)
  string(TOUPPER "${build_type}" type)
  if(demo_build OR type STREQUAL "DEBUG")
    return()
  endif()
  set(left)
  foreach(variable ${ARGN})
    if("${${variable}}" STREQUAL "${WORVANTA_DEMO_PASSWORD}")
      list(APPEND left ${variable})
    endif()
  endforeach()
  if(left)
    list(JOIN left ", " names)
    message(FATAL_ERROR
      "The demo password is still set in ${names}; a ${build_type} build would ship it. "
      "Give the production passwords (-D<variable>=...), or say that this is a demo or test "
      "build with -DWORVANTA_DEMO_BUILD=ON.")
  endif()
endfunction()
