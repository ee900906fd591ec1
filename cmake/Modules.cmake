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

# ropemaze_module(<target> <folder> [DEPS <targets...>])
function(ropemaze_module target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_compile_options(${target} PRIVATE ${ROPEMAZE_WARNINGS})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# ropemaze_test(<name> <folder> DEPS <targets...>): one GoogleTest executable per folder.
function(ropemaze_test name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${ROPEMAZE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ropemaze_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ROPEMAZE_RESOURCES=${CMAKE_SOURCE_DIR}/resources;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
