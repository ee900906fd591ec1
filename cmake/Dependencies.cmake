# Debian 12 packages; scripts/setup installs every one of them.

# A program records only the shared libraries it calls into, so a library reached at run time
# instead (the sound mixer, see engine/audio/MixerLibrary.h) is not loaded at every start.
add_link_options(LINKER:--as-needed)
find_package(Threads REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(ZLIB REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(box2d REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_package(GTest REQUIRED)
if(ROPEMAZE_BENCH)
  find_package(benchmark REQUIRED)
endif()
# Recast/Detour ship no CMake config: headers in /usr/include/recastnavigation.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour)
  find_library(${lib}_LIBRARY ${lib} REQUIRED)
  add_library(${lib} UNKNOWN IMPORTED)
  set_target_properties(${lib} PROPERTIES IMPORTED_LOCATION "${${lib}_LIBRARY}"
                        INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
endforeach()
