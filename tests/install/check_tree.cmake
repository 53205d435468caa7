# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the tree under ROOT holds every path of EXPECTED (a
# comma-separated list), that each path of EXECUTABLES is executable, and
# that every file present is named by ALLOWED (comma-separated; an entry
# ending in "/" stands for a whole folder), so that no header, library or
# test program slips in.
cmake_minimum_required(VERSION 3.25)
file(REAL_PATH "${ROOT}" ROOT)
string(REPLACE "," ";" expected "${EXPECTED}")
string(REPLACE "," ";" executables "${EXECUTABLES}")
string(REPLACE "," ";" allowed "${ALLOWED}")

set(problems "")
foreach(path IN LISTS expected)
  if(NOT EXISTS "${ROOT}/${path}" OR IS_DIRECTORY "${ROOT}/${path}")
    string(APPEND problems "missing: ${path}\n")
  endif()
endforeach()

foreach(path IN LISTS executables)
  execute_process(COMMAND test -x "${ROOT}/${path}" RESULT_VARIABLE not_executable)
  if(NOT not_executable EQUAL 0)
    string(APPEND problems "not executable: ${path}\n")
  endif()
endforeach()

file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE "${ROOT}" "${ROOT}/*")
foreach(path IN LISTS present)
  set(inside FALSE)
  foreach(entry IN LISTS allowed)
    if(entry MATCHES "/$")
      string(FIND "${path}" "${entry}" at)
      if(at EQUAL 0)
        set(inside TRUE)
      endif()
    elseif(path STREQUAL entry)
      set(inside TRUE)
    endif()
  endforeach()
  if(NOT inside)
    string(APPEND problems "unexpected: ${path}\n")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "install tree ${ROOT}:\n${problems}")
endif()
list(LENGTH present count)
message(STATUS "${count} files, all expected ones present")
