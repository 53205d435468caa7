# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DMSIINFO=msiinfo -DMSIBUILD=msibuild -DMSI=package.msi -DVERSION=1.2.3.0
#       -DWORK=dir -P msi_file_versions.cmake
# Gives every .exe of the package's File table the version VERSION, which
# wixl leaves empty, so that an upgrade replaces the programs: the table is
# exported, its Version column set, and imported again.
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${MSIINFO}" export "${MSI}" File
  OUTPUT_FILE "${WORK}/File.idt" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "msiinfo export ${MSI} File failed: ${result}")
endif()
file(STRINGS "${WORK}/File.idt" rows)
set(table "")
set(row_number 0)
foreach(row IN LISTS rows)
  math(EXPR row_number "${row_number} + 1")
  string(REGEX REPLACE "\r$" "" row "${row}")
  # File, Component_, FileName, FileSize, Version, …; the first three rows are
  # the header.
  if(row_number GREATER 3 AND row MATCHES "^([^\t]*\t[^\t]*\t[^\t]*\\.exe\t[^\t]*\t)[^\t]*(\t.*)$")
    set(row "${CMAKE_MATCH_1}${VERSION}${CMAKE_MATCH_2}")
  endif()
  string(APPEND table "${row}\r\n")
endforeach()
file(WRITE "${WORK}/File.idt" "${table}")
execute_process(COMMAND "${MSIBUILD}" "${MSI}" -i "${WORK}/File.idt" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "msibuild ${MSI} -i File.idt failed: ${result}")
endif()
