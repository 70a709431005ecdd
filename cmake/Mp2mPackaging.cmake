# What a host developer builds against, the manual page and shell completion, and the
# Debian packages: "mp2m" (the runtime) and "mp2m-dev" (headers, CMake package, pkg-config).
include(CMakePackageConfigHelpers)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/mp2m DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  COMPONENT development)

set(mp2m_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/mp2m)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/mp2mConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/mp2mConfig.cmake
  INSTALL_DESTINATION ${mp2m_cmake_dir}
  PATH_VARS CMAKE_INSTALL_INCLUDEDIR MP2M_INSTALL_LIBDIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/mp2mConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES ${PROJECT_BINARY_DIR}/package/mp2mConfig.cmake
  ${PROJECT_BINARY_DIR}/package/mp2mConfigVersion.cmake
  DESTINATION ${mp2m_cmake_dir} COMPONENT development)

set(mp2m_pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH MP2M_PC_TO_PREFIX /root/${mp2m_pc_dir} /root)
string(REGEX REPLACE "/$" "" MP2M_PC_TO_PREFIX "${MP2M_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/mp2m.pc.in ${PROJECT_BINARY_DIR}/package/mp2m.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/mp2m.pc DESTINATION ${mp2m_pc_dir}
  COMPONENT development)

install(FILES ${PROJECT_SOURCE_DIR}/docs/mp2mconfig.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)
install(FILES ${PROJECT_SOURCE_DIR}/docs/mp2mconfig.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME mp2mconfig
  COMPONENT runtime)

# A Debian package installs under /usr whatever the tree's own prefix: no package may
# install into /usr/local. A tree configured with -DCMAKE_INSTALL_PREFIX=/usr also gets
# Debian's multiarch library folder; any other keeps lib/mp2m, which the programs find
# beside their bin folder all the same.
set(CPACK_PACKAGE_NAME mp2m)
set(CPACK_PACKAGE_VENDOR "mp2m developers")
set(CPACK_PACKAGE_CONTACT "mp2m developers <mp2m@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "MPEG-1/2 multiplexer configuration module")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME mp2m)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
  "MPEG-1/2 multiplexer configuration module\n Saves and loads multiplexer settings, derives them from MPEG files and edits them in a\n Qt dialog; with its muxer and stream-info libraries and the mp2mconfig host program.")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME mp2m-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "mp2m (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
  "MPEG-1/2 multiplexer configuration module: host development files\n Public headers, a CMake package (find_package(mp2m CONFIG)) and a pkg-config file.")
include(CPack)
