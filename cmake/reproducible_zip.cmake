# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DZIP=zip -DOUT=archive.zip -DFOLDER=name -DSTAGING=dir -DFILES=a;b -P
# reproducible_zip.cmake: the archive OUT holding FILES in one folder FOLDER,
# the entries sorted, every time stamp SOURCE_DATE_EPOCH (or the last commit's
# time when it is not set), no owner or extra fields, so that the same files
# give the same bytes.
cmake_minimum_required(VERSION 3.25)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C "${CMAKE_CURRENT_LIST_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR epoch STREQUAL "")
    set(epoch 0)
  endif()
endif()
# zip stores local time: read it in UTC so the stamp does not depend on the zone.
set(ENV{TZ} UTC)
file(REMOVE_RECURSE "${STAGING}")
file(MAKE_DIRECTORY "${STAGING}/${FOLDER}")
set(entries "${FOLDER}/")
foreach(file IN LISTS FILES)
  get_filename_component(name "${file}" NAME)
  file(COPY_FILE "${file}" "${STAGING}/${FOLDER}/${name}")
  list(APPEND entries "${FOLDER}/${name}")
endforeach()
list(SORT entries)
foreach(entry IN LISTS entries)
  execute_process(COMMAND touch -h -d "@${epoch}" "${STAGING}/${entry}")
endforeach()
file(REMOVE "${OUT}")
execute_process(COMMAND "${ZIP}" -q -X "${OUT}" ${entries}
  WORKING_DIRECTORY "${STAGING}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "zip failed: ${result}")
endif()
