# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build's libraries: the static WebAssembly builds of
# scripts/web-libs.sh, linked by path (emscripten's -lSDL2_mixer and the like
# would mean its downloadable ports), under the same target names as the
# desktop's packages.
set(TOBBOLO_WEB_PREFIX "" CACHE PATH "Folder of the WebAssembly libraries (scripts/web-libs.sh)")
set(lib ${TOBBOLO_WEB_PREFIX}/lib)
foreach(archive libSDL2.a libSDL2_image.a libSDL2_mixer.a libSDL2_ttf.a libfreetype.a libpugixml.a libz.a)
  if(NOT EXISTS ${lib}/${archive})
    message(FATAL_ERROR "TOBBOLO_WEB_PREFIX: no ${lib}/${archive} (scripts/web-libs.sh builds it)")
  endif()
endforeach()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${TOBBOLO_WEB_PREFIX}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${lib}/libSDL2_ttf.a ${lib}/libSDL2_mixer.a ${lib}/libSDL2_image.a
  ${lib}/libfreetype.a ${lib}/libSDL2.a)
add_library(PkgConfig::PUGIXML INTERFACE IMPORTED)
target_include_directories(PkgConfig::PUGIXML INTERFACE ${TOBBOLO_WEB_PREFIX}/include)
target_link_libraries(PkgConfig::PUGIXML INTERFACE ${lib}/libpugixml.a)
add_library(ZLIB::ZLIB INTERFACE IMPORTED)
target_include_directories(ZLIB::ZLIB INTERFACE ${TOBBOLO_WEB_PREFIX}/include)
target_link_libraries(ZLIB::ZLIB INTERFACE ${lib}/libz.a)
# Header-only: the desktop package's headers, through a folder of their own
# so the rest of the system's headers stay out of the browser build.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${TOBBOLO_WEB_PREFIX}/json/include)
add_library(Threads::Threads INTERFACE IMPORTED)

# The engine reports faults by exceptions; emscripten leaves them out unless
# asked. The OpenGL ES 2 renderer draws through WebGL; SDL's audio starts
# the page's audio context on the first touch with emscripten's helpers,
# which only its own SDL port would bring in (named in a file: their "$"
# would not survive the shell).
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -lGL
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/packaging/web/library_funcs.json)
