# What a user installs: the program and its desktop files (install.cmake), the
# Debian package made of them (package.cmake), and their tests.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/install.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
if(QOR_BUILD_TESTS)
  include(${CMAKE_CURRENT_LIST_DIR}/distribution_tests.cmake)
endif()
