# cmake --install: the program (stripped in Release builds, or with --strip),
# a launcher on the sample listings, the desktop entry, the AppStream
# metainfo, the icon in the hicolor theme, the manual page and the licence.
if(NOT TARGET qor-suchmaschine)
  return()
endif()

# Installing and packaging take what the build made; they never start a build
# of their own. (cpack otherwise builds every target of the build tree first,
# tests included: minutes on a loaded machine, and racing the tests that run
# meanwhile.)
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
set(QOR_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/qor-suchmaschine)
set(QOR_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(QOR_STAGE ${CMAKE_BINARY_DIR}/distribution)

install(CODE "if(NOT CMAKE_INSTALL_DO_STRIP AND CMAKE_INSTALL_CONFIG_NAME STREQUAL \"Release\")
  set(CMAKE_INSTALL_DO_STRIP 1)
endif()")
install(TARGETS qor-suchmaschine RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The launcher finds the listings relative to its own place.
file(RELATIVE_PATH QOR_SAMPLES_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/qor-suchmaschine/listings)
configure_file(${QOR_PACKAGING}/qor-suchmaschine-samples.in ${QOR_STAGE}/qor-suchmaschine-samples
               @ONLY)
install(PROGRAMS ${QOR_STAGE}/qor-suchmaschine-samples DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/listings
        DESTINATION ${CMAKE_INSTALL_DATADIR}/qor-suchmaschine)

install(FILES ${QOR_PACKAGING}/${QOR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QOR_PACKAGING}/${QOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon the program draws for its windows, at the theme's sizes.
add_executable(qor-make-icons ${QOR_PACKAGING}/make_icons.cpp
                              ${CMAKE_SOURCE_DIR}/src/services/program_icon.cpp)
target_include_directories(qor-make-icons PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(qor-make-icons PRIVATE qor_platform)
set(QOR_ICON_SIZES 16 32 48 64 128 256)
set(icon_files)
foreach(size ${QOR_ICON_SIZES})
  list(APPEND icon_files ${QOR_STAGE}/hicolor/${size}x${size}/apps/qor-suchmaschine.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
                   COMMAND qor-make-icons ${QOR_STAGE}/hicolor
                   DEPENDS qor-make-icons
                   COMMENT "Drawing the program icon for the icon theme")

# The manual page (the launcher's is a link to it) and the change log are
# installed compressed, as Debian keeps them.
set(man_page ${QOR_STAGE}/qor-suchmaschine.1.gz)
set(change_log ${QOR_STAGE}/changelog.gz)
foreach(pair "qor-suchmaschine.1|${man_page}" "changelog|${change_log}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(OUTPUT ${target}
                     COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${QOR_PACKAGING}/${source} ${target}
                     DEPENDS ${QOR_PACKAGING}/${source}
                     VERBATIM)
endforeach()
file(CREATE_LINK qor-suchmaschine.1.gz ${QOR_STAGE}/qor-suchmaschine-samples.1.gz SYMBOLIC)
add_custom_target(qor_distribution_files ALL DEPENDS ${icon_files} ${man_page} ${change_log})
install(DIRECTORY ${QOR_STAGE}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${man_page} ${QOR_STAGE}/qor-suchmaschine-samples.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${change_log} DESTINATION ${QOR_DOCDIR})

# The licence, in the machine-readable form Debian reads (MIT is "Expat" there).
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^MIT License\n\nCopyright \\(c\\) ([^\n]*)\n\n" "" licence_body "${licence}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${licence}")
set(QOR_COPYRIGHT "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n+$" "" licence_body "${licence_body}")
string(REPLACE "\n\n" "\n.\n" licence_body "${licence_body}")
string(REPLACE "\n" "\n " licence_body " ${licence_body}")
file(WRITE ${QOR_STAGE}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: QOR-Suchmaschine

Files: *
Copyright: ${QOR_COPYRIGHT}
License: Expat
${licence_body}
")
install(FILES ${QOR_STAGE}/copyright DESTINATION ${QOR_DOCDIR})
