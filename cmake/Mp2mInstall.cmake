# Installed layout: the module, its Qt side, the companion libraries and the translations
# in one folder of their own under the library folder (Debian: /usr/lib/<multiarch>/mp2m),
# the host programs in bin, the headers in include/mp2m. Everything a folder installs
# without naming a component belongs to the runtime.
set(MP2M_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/mp2m)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME runtime)
