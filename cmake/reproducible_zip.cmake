# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DZIP=zip -DOUT=archive.zip -DFOLDER=name -DSTAGING=dir -DFILES=a;b
#       -DRELEASE_EPOCH=seconds -P reproducible_zip.cmake: the archive OUT
# holding FILES in one folder FOLDER, the entries sorted, every time stamp
# SOURCE_DATE_EPOCH (or the release's time RELEASE_EPOCH when it is not set),
# no extra fields, so that the same files give the same bytes.
cmake_minimum_required(VERSION 3.25)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
  set(epoch ${RELEASE_EPOCH})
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
