# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows packages: build-windows/fuli.msi (wixl: per-user, Start-menu
# entry, removal through the system) and build-windows/fuli-windows.zip (the
# programs and the README as text). Both are built by `make windows`.
find_program(WIXL wixl REQUIRED)
find_program(ZIP zip REQUIRED)

# The README as a Windows text file: UTF-8 with CR LF line ends.
set(FULI_README_TXT ${PROJECT_BINARY_DIR}/README.txt)
add_custom_command(OUTPUT ${FULI_README_TXT}
  COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/README.md -DOUT=${FULI_README_TXT}
          -P ${PROJECT_SOURCE_DIR}/cmake/windows_text_file.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/cmake/windows_text_file.cmake)

set(programs $<TARGET_FILE:fuli-sim>)
if(TARGET fuli)
  list(APPEND programs $<TARGET_FILE:fuli>)
  set(FULI_WXS_WINDOW_FILE "              <File Id=\"fuli.exe\" Name=\"fuli.exe\" Source=\"fuli.exe\"/>")
  set(FULI_START_MENU_NAME "复利计算模拟")
  set(FULI_START_MENU_TARGET fuli.exe)
else()
  # Without the window the Start menu opens the command-line tool's README.
  set(FULI_WXS_WINDOW_FILE "")
  set(FULI_START_MENU_NAME "fuli README")
  set(FULI_START_MENU_TARGET README.txt)
endif()

# wixl takes the files by plain name from the folder it runs in.
set(staging ${PROJECT_BINARY_DIR}/msi)
configure_file(${PROJECT_SOURCE_DIR}/res/windows/fuli.wxs.in ${staging}/fuli.wxs @ONLY)

set(FULI_MSI ${PROJECT_BINARY_DIR}/fuli.msi)
add_custom_command(OUTPUT ${FULI_MSI}
  COMMAND ${CMAKE_COMMAND} -E copy ${programs} ${FULI_README_TXT} ${PROJECT_SOURCE_DIR}/res/fuli.ico ${staging}
  COMMAND ${WIXL} --arch x64 --output ${FULI_MSI} fuli.wxs
  WORKING_DIRECTORY ${staging}
  DEPENDS ${staging}/fuli.wxs ${programs} ${FULI_README_TXT} ${PROJECT_SOURCE_DIR}/res/fuli.ico
  COMMENT "Building the installer fuli.msi")

set(FULI_ZIP ${PROJECT_BINARY_DIR}/fuli-windows.zip)
add_custom_command(OUTPUT ${FULI_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${FULI_ZIP}
  COMMAND ${ZIP} -q -j -X ${FULI_ZIP} ${programs} ${FULI_README_TXT}
  DEPENDS ${programs} ${FULI_README_TXT}
  COMMENT "Building fuli-windows.zip")

add_custom_target(windows_packages ALL DEPENDS ${FULI_MSI} ${FULI_ZIP})
