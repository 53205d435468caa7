# SPDX-License-Identifier: GPL-3.0-or-later
# Runs lintian on the one .deb in OUT_DIR and fails on any error or warning,
# printing every tag it reports (informational ones too).
cmake_minimum_required(VERSION 3.25)
file(GLOB deb "${OUT_DIR}/*.deb")
execute_process(
  COMMAND "${LINTIAN}" --fail-on error,warning --display-info "${deb}"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
message(STATUS "lintian ${deb}:\n${out}${err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lintian rejects ${deb} (status ${result})")
endif()
