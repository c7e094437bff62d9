# SPDX-License-Identifier: GPL-3.0-or-later
# Writes WEB_DIR/sw.js from TEMPLATE: the files to keep offline, and a cache
# name that changes whenever one of them does.
set(listed "\"./\"")
set(digests "")
foreach(file ${WEB_FILES})
  file(SHA256 ${WEB_DIR}/${file} digest)
  string(APPEND digests ${digest})
  string(APPEND listed ", \"${file}\"")
endforeach()
string(SHA256 all "${digests}")
string(SUBSTRING ${all} 0 16 WEB_VERSION)
set(WEB_FILES ${listed})
configure_file(${TEMPLATE} ${WEB_DIR}/sw.js @ONLY)
