# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the manual page PAGE (plain or gzip-compressed) with man-db as a
# user would see it, and fails on any formatter warning or a missing section
# of SECTIONS (comma-separated). With HELP_FROM set, every long option that
# `HELP_FROM --help` lists must also appear in the page.
cmake_minimum_required(VERSION 3.25)
set(ENV{LC_ALL} C.UTF-8)
set(ENV{MANWIDTH} 80)
execute_process(
  COMMAND man --warnings -E UTF-8 -l "${PAGE}"
  OUTPUT_VARIABLE text ERROR_VARIABLE warnings RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "man -l ${PAGE} (status ${result}):\n${warnings}")
endif()

set(problems "")
string(REPLACE "," ";" sections "${SECTIONS}")
foreach(section IN LISTS sections)
  if(NOT text MATCHES "\n${section}\n")
    string(APPEND problems "no section ${section}\n")
  endif()
endforeach()

if(HELP_FROM)
  execute_process(COMMAND "${HELP_FROM}" --help
    OUTPUT_VARIABLE help RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${HELP_FROM} --help failed: ${result}")
  endif()
  string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
  list(REMOVE_DUPLICATES options)
  if(NOT options)
    string(APPEND problems "${HELP_FROM} --help lists no long option\n")
  endif()
  # man renders the page's hyphens as plain "-" in a UTF-8 C locale.
  foreach(option IN LISTS options)
    string(FIND "${text}" "${option}" at)
    if(at EQUAL -1)
      string(APPEND problems "option ${option} is not documented\n")
    endif()
  endforeach()
endif()

if(problems)
  message(FATAL_ERROR "${PAGE}:\n${problems}")
endif()
