# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows programs and the zip a second time, from the same
# sources into the fresh folder SECOND, and compares them byte for byte with
# those of the build folder FIRST: the same commit must give the same bytes.
#   cmake -DSOURCE=... -DFIRST=... -DSECOND=... -DTOOLCHAIN=... -DLINUX_BUILD=...
#         [-DLAUNCHER=ccache] -P second_build.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${SECOND}")
set(launcher)
if(LAUNCHER)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER} -DCMAKE_C_COMPILER_LAUNCHER=${LAUNCHER})
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${SECOND}" -DCMAKE_BUILD_TYPE=Release
          "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}" "-DFULI_LINUX_BUILD=${LINUX_BUILD}" ${launcher}
  OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring the second build failed: ${result}")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" --build "${SECOND}" -j 2 --target fuli fuli-sim windows_packages
  OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the second build failed: ${result}")
endif()

set(differ "")
foreach(name fuli.exe fuli-sim.exe fuli-windows.zip)
  file(SHA256 "${FIRST}/${name}" first)
  file(SHA256 "${SECOND}/${name}" second)
  if(first STREQUAL second)
    message(STATUS "${name}: the same bytes (${first})")
  else()
    string(APPEND differ " ${name}")
  endif()
endforeach()
file(REMOVE_RECURSE "${SECOND}")
if(differ)
  message(FATAL_ERROR "differ between two builds:${differ}")
endif()
