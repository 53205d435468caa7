# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the control fields of the one .deb in OUT_DIR: the package's name,
# section and maintainer, and that Depends (computed by dpkg-shlibdeps plus
# the declared run-time plugins) names each package of DEPENDS
# and no package whose name starts with one of FORBIDDEN.
cmake_minimum_required(VERSION 3.25)
file(GLOB deb "${OUT_DIR}/*.deb")

function(field name out)
  execute_process(COMMAND dpkg-deb -f "${deb}" ${name}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -f ${deb} ${name} failed")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

set(problems "")
field(Package package)
field(Section section)
field(Maintainer maintainer)
field(Architecture architecture)
field(Description description)
field(Depends depends)
message(STATUS "Depends: ${depends}")

if(NOT package STREQUAL "fuli")
  string(APPEND problems "Package is '${package}'\n")
endif()
if(NOT section STREQUAL "${SECTION}")
  string(APPEND problems "Section is '${section}'\n")
endif()
if(NOT maintainer STREQUAL "${MAINTAINER}")
  string(APPEND problems "Maintainer is '${maintainer}'\n")
endif()
execute_process(COMMAND dpkg --print-architecture
  OUTPUT_VARIABLE machine OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT architecture STREQUAL machine)
  string(APPEND problems "Architecture is '${architecture}'\n")
endif()
if(NOT description MATCHES "\n .+")
  string(APPEND problems "Description has no long text: '${description}'\n")
endif()

# Depends is a comma-separated list of "name (op version)", where an entry
# may offer alternatives separated by "|": gather the bare package names.
string(REPLACE "," ";" entries "${depends}")
string(REPLACE "|" ";" entries "${entries}")
set(names "")
foreach(entry IN LISTS entries)
  string(STRIP "${entry}" entry)
  string(REGEX REPLACE "[ (].*" "" name "${entry}")
  list(APPEND names "${name}")
endforeach()

string(REPLACE "," ";" wanted "${DEPENDS}")
foreach(name IN LISTS wanted)
  if(NOT name IN_LIST names)
    string(APPEND problems "Depends lacks ${name}\n")
  endif()
endforeach()
string(REPLACE "," ";" forbidden "${FORBIDDEN}")
foreach(name IN LISTS names)
  foreach(prefix IN LISTS forbidden)
    string(FIND "${name}" "${prefix}" at)
    if(at EQUAL 0)
      string(APPEND problems "Depends names ${name}\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "${deb}:\n${problems}")
endif()
