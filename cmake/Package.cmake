# SPDX-License-Identifier: MIT
# The Debian package (scripts/package): manual pages, AppStream metainfo, the copyright file and
# changelog installed beside the programs, the template, the desktop entry and its icon, and
# CPack's DEB generator over all of it.
include(GNUInstallDirs)
if(NOT TARGET veltra-blindscan)
  message(FATAL_ERROR "VELTRA_PACKAGE needs the desktop program: install qt6-base-dev")
endif()
find_program(VELTRA_HELP2MAN help2man REQUIRED)
find_program(VELTRA_GZIP gzip REQUIRED)

set(VELTRA_APP_ID org.veltra.blindscan)
set(VELTRA_HOMEPAGE "https://veltra-blindscan.example.org")
set(VELTRA_MAINTAINER "Veltra Blind Scan Tool developers <veltra-blindscan@example.org>")
set(VELTRA_RELEASE_DATE 2026-12-13)
set(VELTRA_RELEASE_DATE_RFC2822 "Sun, 13 Dec 2026 12:00:00 +0000")
set(_res ${PROJECT_SOURCE_DIR}/resources/linux)
set(_out ${CMAKE_BINARY_DIR}/package)
set(_doc ${CMAKE_INSTALL_DATADIR}/doc/veltra-blindscan)

configure_file(${_res}/veltra-blindscan.metainfo.xml.in ${_out}/${VELTRA_APP_ID}.metainfo.xml @ONLY)
configure_file(${_res}/copyright.in ${_out}/copyright @ONLY)
configure_file(${_res}/changelog.in ${_out}/changelog @ONLY)
configure_file(${_res}/veltra-blindscan.1.in ${_out}/veltra-blindscan.1 @ONLY)

# gzip -n leaves out the name and time stamp, so the same sources give the same package.
function(veltra_gzip source target)
  add_custom_command(OUTPUT ${target}
    COMMAND ${VELTRA_GZIP} -9nc ${source} > ${target}
    DEPENDS ${source} VERBATIM)
endfunction()

# veltra-scan's page comes from its own --help and --version, so it lists every option there is.
add_custom_command(OUTPUT ${_out}/veltra-scan.1
  COMMAND ${VELTRA_HELP2MAN} --no-info --no-discard-stderr --section=1
          --include=${_res}/veltra-scan.h2m --output=${_out}/veltra-scan.1 $<TARGET_FILE:veltra-scan>
  DEPENDS veltra-scan ${_res}/veltra-scan.h2m VERBATIM)
veltra_gzip(${_out}/veltra-scan.1 ${_out}/veltra-scan.1.gz)
veltra_gzip(${_out}/veltra-blindscan.1 ${_out}/veltra-blindscan.1.gz)
veltra_gzip(${_out}/changelog ${_out}/changelog.gz)
add_custom_target(veltra-package-files ALL
  DEPENDS ${_out}/veltra-scan.1.gz ${_out}/veltra-blindscan.1.gz ${_out}/changelog.gz)

install(FILES ${_out}/veltra-scan.1.gz ${_out}/veltra-blindscan.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_out}/${VELTRA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_out}/copyright ${_out}/changelog.gz DESTINATION ${_doc})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltra-blindscan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Veltra Blind Scan Tool developers")
set(CPACK_PACKAGE_CONTACT ${VELTRA_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VELTRA_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "blind scan of satellites with DVB-S/S2 tuners
The Veltra Blind Scan Tool finds the carriers of a satellite without knowing
them beforehand: it converts a downlink range into scan passes for the LNB,
lets the tuner's driver sweep each pass, lists every carrier with its
frequency, symbol rate, polarisation and modulation, and exports the list as
an .ini transponder list or a satellites.xml document, also in the standard
forms that receivers and PC channel editors load.
.
The package holds the desktop program veltra-blindscan (Qt 6) and the command
line veltra-scan. Without a tuner card a built-in simulated tuner stands in.")
include(CPack)
