# The packages of any tree install under /usr.
#   cmake -DCONFIG=build/CPackConfig.cmake -P install_prefix_check.cmake
include(${CONFIG})
if(NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "the packages would install under '${CPACK_PACKAGING_INSTALL_PREFIX}'")
endif()
