# SPDX-License-Identifier: GPL-3.0-or-later
# `make uninstall`: removes what `make install` put under PREFIX (DESTDIR
# honoured), as the build's install rules list it now: they are run into a
# scratch folder and every file found there is removed from the prefix, then
# the game's own folders if nothing else is left in them.
#   cmake -DBUILD=build -DPREFIX=/usr/local -P cmake/Uninstall.cmake
foreach(required BUILD PREFIX)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "Uninstall.cmake needs -D${required}=...")
  endif()
endforeach()
# A folder of this run's own: two uninstalls may run at once.
string(RANDOM LENGTH 12 run)
set(scratch ${BUILD}/uninstall-listing-${run})
file(REMOVE_RECURSE ${scratch})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${scratch} ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot list what the build installs (is ${BUILD} built?)")
endif()
set(target "$ENV{DESTDIR}${PREFIX}")
file(GLOB_RECURSE listed LIST_DIRECTORIES false RELATIVE ${scratch}${PREFIX} ${scratch}${PREFIX}/*)
set(removed 0)
foreach(file ${listed})
  if(EXISTS ${target}/${file} OR IS_SYMLINK ${target}/${file})
    file(REMOVE ${target}/${file})
    math(EXPR removed "${removed} + 1")
  endif()
endforeach()
# The folders only the game uses, named for it (share/tobbolo,
# share/doc/tobbolo, ...), go once empty; shared ones (bin, share/applications,
# the icon theme) stay.
file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE ${scratch}${PREFIX} ${scratch}${PREFIX}/*)
foreach(folder ${folders})
  if(folder MATCHES "(^|/)tobbolo$" AND IS_DIRECTORY ${target}/${folder})
    file(GLOB_RECURSE left ${target}/${folder}/*)
    if(NOT left)
      file(REMOVE_RECURSE ${target}/${folder})
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE ${scratch})
message(STATUS "uninstall: removed ${removed} files from ${target}")
