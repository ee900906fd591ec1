# One static library per folder of a layer. Sources are gathered from the folder so that
# adding a file needs no build edit; CONFIGURE_DEPENDS re-globs on every build.
set(ROPEMAZE_WARNINGS -Wall -Wextra -Werror)
# At -O3 g++ 12 reports impossible overlaps, overflows and over-reads inside inlined
# std::string and std::vector code (-Wrestrict, -Wstringop-overflow, -Wstringop-overread),
# so the optimised build would fail on correct code. The warnings are still printed; they
# just do not stop the build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND ROPEMAZE_WARNINGS -Wno-error=restrict -Wno-error=stringop-overflow
       -Wno-error=stringop-overread)
endif()

# The .cpp files under <dir>, leaving out every subfolder that has a CMakeLists.txt of its
# own: such a subfolder is a module of its own (src/game/model inside src/game).
function(ropemaze_folder_sources out dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS "${dir}/*/CMakeLists.txt")
  foreach(list ${nested})
    get_filename_component(sub "${list}" DIRECTORY)
    ropemaze_drop_under(sources "${sub}" ${sources})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Sets <out> to the paths among the rest that are not inside folder <dir>.
function(ropemaze_drop_under out dir)
  set(kept)
  foreach(path ${ARGN})
    string(FIND "${path}" "${dir}/" at)
    if(NOT at EQUAL 0)
      list(APPEND kept "${path}")
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# ropemaze_module(<target> <folder> [DEPS <targets...>]): the library of one folder
# (relative to the calling CMakeLists.txt). DEPS are the targets its code stands on; they
# are public, so a module also sees what its dependencies stand on. The folder is recorded
# on the target (ROPEMAZE_FOLDER, relative to the repository) for the tests and for the
# include paths of cmake/Layers.cmake, which show a module only what it stands on.
function(ropemaze_module target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  get_filename_component(dir "${folder}" ABSOLUTE)
  ropemaze_folder_sources(sources "${dir}")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_compile_options(${target} PRIVATE ${ROPEMAZE_WARNINGS})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${dir}")
  set_target_properties(${target} PROPERTIES ROPEMAZE_FOLDER "${relative}")
  set_property(GLOBAL APPEND PROPERTY ROPEMAZE_MODULES ${target})
endfunction()

# ropemaze_test(<name> <folder> [EXCLUDE <folders...>] DEPS <targets...>): one GoogleTest
# executable per folder, without the subfolders named in EXCLUDE (the tests of nested
# modules).
function(ropemaze_test name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  foreach(sub ${ARG_EXCLUDE})
    ropemaze_drop_under(sources "${sub}" ${sources})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${ROPEMAZE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ropemaze_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ROPEMAZE_RESOURCES=${CMAKE_SOURCE_DIR}/resources;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
