# cpack -G DEB: a Debian package of what cmake --install puts in place, its
# library dependencies computed from the binary (dpkg-shlibdeps), the fonts
# the program draws with named.
if(NOT TARGET qor-suchmaschine)
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qor-suchmaschine)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The QOR-Suchmaschine developers")
# No mail address is published: the reserved .invalid domain says so.
set(CPACK_PACKAGE_CONTACT "The QOR-Suchmaschine developers <qor-suchmaschine@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find examples of commands in QOR-Basic listings")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The sans face the window texts are drawn with; DejaVu Sans where Liberation
# Sans is missing.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The long description; CPack puts the summary line before it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"QOR-Suchmaschine is a desktop search tool for programmers of the QOR-Basic
language. Pick a drive and a directory, type a string, and it lists every
program listing (*.LST) that holds the string, in the directory or in the
whole tree below it. A found listing opens in a viewer at its hits; a line
can be copied to the clipboard, or the listing handed to the QOR-Basic
interpreter.

It is a faithful rebuild of a Windows 3.x program, with its German
interface. Sample listings come with it (qor-suchmaschine-samples).")

include(CPack)
