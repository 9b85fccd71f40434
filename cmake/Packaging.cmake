# What `cmake --install` puts where (GNUInstallDirs): the binary, and what a desktop needs beside
# it (the launcher, the icon at the theme's sizes, the AppStream metadata, the man page); and the
# Debian package cpack makes of that tree. Included from the top CMakeLists.txt after the
# `billiards` target. The game itself never writes next to its binary: its settings and
# analytics live in the user's data folder.
include(GNUInstallDirs)

# The reverse-DNS name software centres know the game by; the launcher keeps the short
# billiards.desktop that the window's class (billiards) matches.
set(BILLIARDS_APPSTREAM_ID "io.github.billiards.Billiards" CACHE STRING
  "AppStream component id of the game")
set(BILLIARDS_MAINTAINER "Billiards developers <billiards@example.org>" CACHE STRING
  "Maintainer named by the Debian package and its changelog")
# Where the binary goes: Debian keeps games apart from other programs; bin/billiards links to it,
# so that the game is on every user's PATH (root's too, which lacks the games folder).
set(BILLIARDS_INSTALL_GAMESDIR "games" CACHE PATH "Folder of the game's binary, under the prefix")

set(_pack_dir "${CMAKE_BINARY_DIR}/packaging")
# The day this version was released, as the metadata and the Debian changelog write it; moved
# on with the version, so that a rebuild makes the same files.
set(BILLIARDS_RELEASE_DAY "2027-01-03")
set(BILLIARDS_RELEASE_DATE "Sun, 03 Jan 2027 00:00:00 +0000")

# The icon as the game draws it, written by our own code at build time.
add_executable(billiards_icons packaging/WriteIcons.cpp)
target_link_libraries(billiards_icons PRIVATE billiards_app)
add_custom_command(
  OUTPUT "${_pack_dir}/icons.stamp"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${_pack_dir}/icons"
  COMMAND billiards_icons "${_pack_dir}/icons"
  COMMAND "${CMAKE_COMMAND}" -E touch "${_pack_dir}/icons.stamp"
  DEPENDS billiards_icons
  COMMENT "Drawing the icons"
  VERBATIM)
set(_desktop_outputs "${_pack_dir}/icons.stamp")

configure_file(packaging/billiards.metainfo.xml.in
  "${_pack_dir}/${BILLIARDS_APPSTREAM_ID}.metainfo.xml" @ONLY)

# The man page is the game's own --help and --version, laid out by help2man; without help2man
# the tree has none (the install test says so).
find_program(BILLIARDS_HELP2MAN help2man)
if(BILLIARDS_HELP2MAN)
  add_custom_command(
    OUTPUT "${_pack_dir}/billiards.6.gz"
    COMMAND "${CMAKE_COMMAND}" -E env BILLIARDS_BINARY=$<TARGET_FILE:billiards>
            "${BILLIARDS_HELP2MAN}" --no-info --no-discard-stderr --section=6
            "--name=3D billiards: pool, snooker and three-cushion carom"
            "--include=${CMAKE_SOURCE_DIR}/packaging/billiards.h2m"
            "--output=${_pack_dir}/billiards.6" "${CMAKE_SOURCE_DIR}/packaging/man-input.sh"
    COMMAND gzip -9nf "${_pack_dir}/billiards.6"
    DEPENDS billiards packaging/man-input.sh packaging/billiards.h2m
    COMMENT "Writing the man page"
    VERBATIM)
  list(APPEND _desktop_outputs "${_pack_dir}/billiards.6.gz")
  install(FILES "${_pack_dir}/billiards.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
else()
  message(STATUS "help2man not found: the install tree gets no man page")
endif()
add_custom_target(billiards_desktop_files ALL DEPENDS ${_desktop_outputs})

install(TARGETS billiards RUNTIME DESTINATION "${BILLIARDS_INSTALL_GAMESDIR}")
file(RELATIVE_PATH _to_binary "/prefix/${CMAKE_INSTALL_BINDIR}"
  "/prefix/${BILLIARDS_INSTALL_GAMESDIR}/billiards")
if(NOT _to_binary STREQUAL "billiards")
  install(CODE "
    set(_bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${_bin}\")
    message(STATUS \"Installing: \${_bin}/billiards -> ${_to_binary}\")
    file(CREATE_LINK \"${_to_binary}\" \"\${_bin}/billiards\" SYMBOLIC)")
endif()
install(FILES packaging/billiards.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(DIRECTORY "${_pack_dir}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES "${_pack_dir}/${BILLIARDS_APPSTREAM_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
# Debian's names for a package's licence and its history.
install(FILES LICENSE DESTINATION "${CMAKE_INSTALL_DOCDIR}" RENAME copyright)
configure_file(packaging/changelog.in "${_pack_dir}/changelog.Debian" @ONLY)
add_custom_command(
  OUTPUT "${_pack_dir}/changelog.Debian.gz"
  COMMAND gzip -9nkf "${_pack_dir}/changelog.Debian"
  DEPENDS "${_pack_dir}/changelog.Debian"
  VERBATIM)
add_custom_target(billiards_changelog ALL DEPENDS "${_pack_dir}/changelog.Debian.gz")
install(FILES "${_pack_dir}/changelog.Debian.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# `cpack` in the build folder makes billiards_VERSION-1_ARCH.deb; its dependencies are read off
# the binary's libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME billiards)
set(CPACK_PACKAGE_VENDOR "Billiards developers")
set(CPACK_PACKAGE_CONTACT "${BILLIARDS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "Eight-ball, nine-ball, a first-to-eight race, snooker and \
three-cushion\ncarom with real physics, against the computer at three levels or a friend\non \
the same computer, by the game's own rules or the official ones.")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The GL driver is loaded at run time, so no library names it; headless runs need none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
