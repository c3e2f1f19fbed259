# A Debian package of what `cmake --install` puts in place, made in the build folder with
# `cpack -G DEB`. Its dependencies are those that dpkg-shlibdeps finds for the program.
set(INKBROOK_MAINTAINER "Inkbrook maintainers <maintainers@users.noreply.c-seed-d0a48a76.example>"
    CACHE STRING "The Debian package's maintainer, as name and address")

# The package's changelog and copyright, where Debian keeps them.
set(debian_docs ${CMAKE_INSTALL_DATADIR}/doc/inkbrook)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in debian/changelog @ONLY)
add_custom_command(OUTPUT debian/changelog.gz
  COMMAND gzip -9 -n -c debian/changelog > debian/changelog.gz
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS debian/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz
  ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION ${debian_docs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME inkbrook)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT ${INKBROOK_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small rich-text editor for notes and chat logs")
# CPack indents these lines and marks the empty one as a paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Inkbrook keeps one document at a time, as rich text (RTF) or plain text.
It sets the font, size, bold, italic, underline and colour of the selection,
finds text, prints, and asks before unsaved work is lost.

Plain-text files keep their encoding, byte-order mark and line ends, and a
failed save never destroys the earlier file.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
