# SPDX-License-Identifier: GPL-3.0-or-later
# Runs PROGRAM, an installed fuli-sim, on the worked example and compares
# its whole standard output and its exit status.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${PROGRAM}" 1000 0.05 3
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
set(expected "第1年收益=:1050\n第2年收益=:1102.5\n第3年收益=:1157.625\n3年总计收益=:3310.125\n")
if(NOT result EQUAL 0 OR NOT err STREQUAL "" OR NOT out STREQUAL expected)
  message(FATAL_ERROR "${PROGRAM} 1000 0.05 3: status ${result}\n"
                      "stdout:\n${out}\nstderr:\n${err}\nexpected:\n${expected}")
endif()
