# The browser build's libraries: built from Debian's source packages by scripts/web into
# ROPEMAZE_WEB_PREFIX, and linked by their archives' paths (emscripten's own ports download,
# so they are never used). The targets have the names the desktop build's packages give.
set(ROPEMAZE_WEB_PREFIX "$ENV{HOME}/.cache/ropemaze-web/prefix" CACHE PATH
    "Where scripts/web installed the WebAssembly builds of the libraries")
set(web_lib "${ROPEMAZE_WEB_PREFIX}/lib")
set(web_include "${ROPEMAZE_WEB_PREFIX}/include")
if(NOT EXISTS "${web_lib}/libSDL2.a")
  message(FATAL_ERROR "No WebAssembly libraries in ${ROPEMAZE_WEB_PREFIX}: run scripts/web")
endif()

# ropemaze_web_library(<target> <archive> INCLUDE <dirs...> DEPS <targets...>)
function(ropemaze_web_library target archive)
  cmake_parse_arguments(ARG "" "" "INCLUDE;DEPS" ${ARGN})
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${web_lib}/${archive}"
                        INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDE}"
                        INTERFACE_LINK_LIBRARIES "${ARG_DEPS}")
endfunction()

ropemaze_web_library(ZLIB::ZLIB libz.a INCLUDE "${web_include}")
ropemaze_web_library(web_freetype libfreetype.a INCLUDE "${web_include}/freetype2"
                     DEPS ZLIB::ZLIB)
ropemaze_web_library(SDL2::SDL2 libSDL2.a INCLUDE "${web_include}/SDL2;${web_include}")
ropemaze_web_library(SDL2_image::SDL2_image libSDL2_image.a DEPS SDL2::SDL2)
ropemaze_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a DEPS SDL2::SDL2 web_freetype)
ropemaze_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a DEPS SDL2::SDL2)
ropemaze_web_library(box2d::box2d libbox2d.a INCLUDE "${web_include}")

# Header-only: Debian's installed headers, seen through a folder that holds nothing else.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
# No threads in the page (they would need cross-origin isolation on every host), and no
# Recast/Detour: the navigation module's sources that use them are swapped for stand-ins
# (engine/CMakeLists.txt). Empty targets keep the shared CMake files unchanged.
foreach(empty Threads::Threads Recast Detour)
  add_library(${empty} INTERFACE IMPORTED GLOBAL)
endforeach()

# Every file of the game is compiled with WebAssembly exceptions (content errors are
# exceptions) and sees the coroutine header this standard library lacks.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
include_directories(SYSTEM "${CMAKE_CURRENT_LIST_DIR}/include")
