# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows packages: build-windows/fuli.msi (wixl: per-user, a named
# Start-menu entry, removal through the system) and
# build-windows/fuli-windows.zip (one folder fuli-VERSION/ with the programs,
# the user's guide, the licence and the third-party notices). Both are built
# by `make windows`.
find_program(WIXL wixl REQUIRED)
find_program(MSIBUILD msibuild REQUIRED)
find_program(MSIINFO msiinfo REQUIRED)
find_program(ZIP zip REQUIRED)

# The texts both packages carry, as Windows text files: UTF-8 with CR LF line
# ends. The user's guide is README.txt.
set(FULI_WINDOWS_TEXTS)
foreach(pair "doc/user-guide.md:README.txt" "COPYING:COPYING.txt" "NOTICES:NOTICES.txt")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 name)
  set(out ${PROJECT_BINARY_DIR}/texts/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/${source} -DOUT=${out}
            -P ${PROJECT_SOURCE_DIR}/cmake/windows_text_file.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/${source} ${PROJECT_SOURCE_DIR}/cmake/windows_text_file.cmake)
  list(APPEND FULI_WINDOWS_TEXTS ${out})
endforeach()

set(programs $<TARGET_FILE:fuli-sim>)
set(FULI_FILE_VERSION ${PROJECT_VERSION}.0)
if(TARGET fuli)
  list(APPEND programs $<TARGET_FILE:fuli>)
  set(FULI_WXS_WINDOW_FILE "              <File Id=\"fuli.exe\" Name=\"fuli.exe\" Source=\"fuli.exe\"/>")
  set(FULI_START_MENU_NAME "复利计算模拟")
  set(FULI_START_MENU_SHORT_NAME "fuli")
  set(FULI_START_MENU_TARGET fuli.exe)
else()
  # Without the window the Start menu opens the user's guide.
  set(FULI_WXS_WINDOW_FILE "")
  set(FULI_START_MENU_NAME "fuli README")
  set(FULI_START_MENU_SHORT_NAME "README")
  set(FULI_START_MENU_TARGET README.txt)
endif()

# wixl takes the files by plain name from the folder it runs in. wixl keeps
# the string table in the code page of the Windows language it is given
# (WINDOWS_LANGUAGE; without it, code page 1252, in which the Chinese name of
# the Start-menu entry is dropped) and leaves the table's code page unmarked;
# msibuild then marks it as 936, so that Windows Installer reads the names as
# code page 936 whatever the system's code page.
# The product code follows from the version, so that two builds of one
# version are one product; each new version is a new product that the major
# upgrade replaces.
string(UUID FULI_PRODUCT_CODE NAMESPACE 6783d6b0-70f8-40d8-a089-233665b328c2
       NAME "fuli ${PROJECT_VERSION}" TYPE SHA1 UPPER)
set(staging ${PROJECT_BINARY_DIR}/msi)
configure_file(${PROJECT_SOURCE_DIR}/res/windows/fuli.wxs.in ${staging}/fuli.wxs @ONLY)
file(WRITE ${staging}/_ForceCodepage.idt "\r\n\r\n936\t_ForceCodepage\r\n")

set(FULI_MSI ${PROJECT_BINARY_DIR}/fuli.msi)
add_custom_command(OUTPUT ${FULI_MSI}
  COMMAND ${CMAKE_COMMAND} -E copy ${programs} ${FULI_WINDOWS_TEXTS} ${PROJECT_SOURCE_DIR}/res/fuli.ico ${staging}
  COMMAND ${CMAKE_COMMAND} -E env WINDOWS_LANGUAGE=zh_CN ${WIXL} --arch x64 --output ${FULI_MSI} fuli.wxs
  COMMAND ${CMAKE_COMMAND} -E env WINDOWS_LANGUAGE=zh_CN ${MSIBUILD} ${FULI_MSI} -i _ForceCodepage.idt
  COMMAND ${CMAKE_COMMAND} -E env WINDOWS_LANGUAGE=zh_CN ${CMAKE_COMMAND} -DMSIINFO=${MSIINFO}
          -DMSIBUILD=${MSIBUILD} -DMSI=${FULI_MSI} -DVERSION=${FULI_FILE_VERSION} -DWORK=${staging}/tables
          -P ${PROJECT_SOURCE_DIR}/cmake/msi_file_versions.cmake
  WORKING_DIRECTORY ${staging}
  DEPENDS ${staging}/fuli.wxs ${programs} ${FULI_WINDOWS_TEXTS} ${PROJECT_SOURCE_DIR}/res/fuli.ico
          ${PROJECT_SOURCE_DIR}/cmake/msi_file_versions.cmake
  COMMENT "Building the installer fuli.msi")

# The zip's entries in a fixed order with fixed times and no extra fields: the
# time of the release (res/debian/changelog) unless SOURCE_DATE_EPOCH is set.
set(FULI_RELEASE_EPOCH 1797336000)
set(FULI_ZIP ${PROJECT_BINARY_DIR}/fuli-windows.zip)
set(FULI_ZIP_FOLDER fuli-${PROJECT_VERSION})
add_custom_command(OUTPUT ${FULI_ZIP}
  COMMAND ${CMAKE_COMMAND} -DZIP=${ZIP} -DOUT=${FULI_ZIP} -DFOLDER=${FULI_ZIP_FOLDER}
          -DSTAGING=${PROJECT_BINARY_DIR}/zip "-DFILES=${programs};${FULI_WINDOWS_TEXTS}"
          -DRELEASE_EPOCH=${FULI_RELEASE_EPOCH}
          -P ${PROJECT_SOURCE_DIR}/cmake/reproducible_zip.cmake
  DEPENDS ${programs} ${FULI_WINDOWS_TEXTS} ${PROJECT_SOURCE_DIR}/cmake/reproducible_zip.cmake
  COMMENT "Building fuli-windows.zip"
  VERBATIM)

add_custom_target(windows_packages ALL DEPENDS ${FULI_MSI} ${FULI_ZIP})
