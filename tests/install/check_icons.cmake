# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that each icon of ICONS under ROOT is a PNG image whose width and
# height match the NxN folder it is installed in, so that no size is blurred
# by the desktop's scaling.
cmake_minimum_required(VERSION 3.25)
set(problems "")
foreach(icon IN LISTS ICONS)
  if(NOT icon MATCHES "(^|/)([0-9]+)x([0-9]+)/")
    message(FATAL_ERROR "no size in the path ${icon}")
  endif()
  set(size ${CMAKE_MATCH_2})
  # PNG: 8-byte signature, then the IHDR chunk with 4-byte big-endian
  # width and height at offsets 16 and 20.
  file(READ "${ROOT}/${icon}" header LIMIT 24 HEX)
  string(LENGTH "${header}" length)
  if(length LESS 48)
    string(APPEND problems "${icon}: too short for a PNG image\n")
    continue()
  endif()
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 8 width_hex)
  string(SUBSTRING "${header}" 40 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    string(APPEND problems "${icon}: not a PNG image\n")
  elseif(NOT width EQUAL size OR NOT height EQUAL size)
    string(APPEND problems "${icon}: ${width}x${height}, expected ${size}x${size}\n")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
