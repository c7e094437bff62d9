# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming every missing file, when a manifest line has no generated file;
# otherwise puts the manifest beside the files.
file(STRINGS ${MANIFEST} lines ENCODING UTF-8)
set(missing "")
set(count 0)
foreach(line IN LISTS lines)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  math(EXPR count "${count} + 1")
  if(NOT EXISTS "${ASSET_DIR}/${line}")
    string(APPEND missing "\n  ${line}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "assets: the generator did not produce these manifest files:${missing}")
endif()
message(STATUS "assets: all ${count} manifest files present")
# The player finds its asset folder by the manifest in it.
configure_file(${MANIFEST} ${ASSET_DIR}/manifest COPYONLY)
