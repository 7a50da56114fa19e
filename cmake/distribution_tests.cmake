# Tests of what a user installs and starts: the program as a process (its
# command line, its settings, a missing display), the installed tree, and the
# Debian package. The scripts share the steps of the end-to-end tests.
#
# Their time limits only catch a hang: a script starts the program many times
# (a sanitizer build takes seconds to start on a loaded machine), so each
# script's own limit (QOR_E2E_LIMIT) sits well above what a loaded machine
# needs and just below CTest's.
set(qor_hang_limit "QOR_E2E_LIMIT=200")
if(NOT TARGET qor-suchmaschine)
  return()
endif()

file(GLOB process_scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/process/*.sh)
foreach(s ${process_scripts})
  get_filename_component(n ${s} NAME_WE)
  add_test(NAME process_${n} COMMAND bash ${s} $<TARGET_FILE:qor-suchmaschine>)
  set_tests_properties(process_${n} PROPERTIES LABELS process TIMEOUT 240
                       ENVIRONMENT ${qor_hang_limit})
endforeach()

add_test(NAME install_tree COMMAND bash ${CMAKE_SOURCE_DIR}/tests/distribution/install_tree.sh
                                   $<TARGET_FILE:qor-suchmaschine> ${CMAKE_BINARY_DIR}
                                   "${CMAKE_BUILD_TYPE}")
set_tests_properties(install_tree PROPERTIES LABELS install TIMEOUT 240 ENVIRONMENT ${qor_hang_limit})
add_test(NAME samples_launcher COMMAND bash ${CMAKE_SOURCE_DIR}/tests/distribution/samples_launcher.sh
                                       $<TARGET_FILE:qor-suchmaschine> ${CMAKE_BINARY_DIR})
set_tests_properties(samples_launcher PROPERTIES LABELS install TIMEOUT 240
                     ENVIRONMENT ${qor_hang_limit})
# A sanitizer build is not one to package.
if(NOT QOR_SANITIZE)
  add_test(NAME debian_package COMMAND bash ${CMAKE_SOURCE_DIR}/tests/distribution/debian_package.sh
                                       $<TARGET_FILE:qor-suchmaschine> ${CMAKE_BINARY_DIR})
  set_tests_properties(debian_package PROPERTIES LABELS install TIMEOUT 240
                       ENVIRONMENT ${qor_hang_limit})
endif()
