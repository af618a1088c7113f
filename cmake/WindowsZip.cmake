# SPDX-License-Identifier: MIT
# The Windows program as users get it: Veltra-VidorUviv-<version>-win64.zip of the portable
# folder (the program stripped of its symbols, Profile/satellites.xml, the licence and a short
# README.txt), built beside the program; scripts/package-windows copies it to dist/. The
# simulated tuner filter stays out: --simulate needs no DLL.
set(VELTRA_ZIP_NAME Veltra-VidorUviv-${PROJECT_VERSION}-win64.zip)
set(VELTRA_ZIP ${CMAKE_BINARY_DIR}/${VELTRA_ZIP_NAME})
set(_stage ${CMAKE_BINARY_DIR}/zip-stage)
set(_folder ${_stage}/Veltra-VidorUviv)
# Text files in Windows line ends, so every editor there shows them as written.
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/README.txt ${_stage}/README.txt
               @ONLY NEWLINE_STYLE CRLF)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE _licence)
file(CONFIGURE OUTPUT ${_stage}/LICENSE.txt CONTENT "${_licence}" @ONLY NEWLINE_STYLE CRLF)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
# Fixed time stamps and file order: the same sources give the same zip.
add_custom_command(OUTPUT ${VELTRA_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_folder} ${VELTRA_ZIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_folder}/Profile
  COMMAND ${CMAKE_STRIP} -o ${_folder}/Veltra-VidorUviv.exe $<TARGET_FILE:veltra_win32_app>
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/Profile/satellites.xml
          ${_folder}/Profile/satellites.xml
  COMMAND ${CMAKE_COMMAND} -E copy ${_stage}/README.txt ${_stage}/LICENSE.txt ${_folder}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${VELTRA_ZIP} --format=zip "--mtime=2026-12-13 12:00:00 UTC"
          Veltra-VidorUviv/Veltra-VidorUviv.exe Veltra-VidorUviv/Profile/satellites.xml
          Veltra-VidorUviv/LICENSE.txt Veltra-VidorUviv/README.txt
  WORKING_DIRECTORY ${_stage}
  DEPENDS veltra_win32_app ${PROJECT_SOURCE_DIR}/resources/Profile/satellites.xml
          ${_stage}/README.txt ${_stage}/LICENSE.txt
  VERBATIM)
add_custom_target(veltra_windows_zip ALL DEPENDS ${VELTRA_ZIP})
