# The browser build's own targets, after the engine and game libraries (the same CMake files
# as the desktop build). The page lands in <build>/site: index.html, page.js, ropemaze.js,
# ropemaze.wasm and ropemaze.data (the resources, preloaded before the game starts).

set(web_site "${CMAKE_BINARY_DIR}/site")
set(web_app "${CMAKE_SOURCE_DIR}/app/web")
set(web_page "${web_app}/page")
# The autoplay driver's route planner, for the page's route hook: tests follow the way the
# driver would take through whatever level is loaded. Only its two files, not the whole
# driver, which plays headless on a desktop.
add_library(autoplay_routes STATIC "${CMAKE_SOURCE_DIR}/app/autoplay/LevelMap.cpp"
                                   "${CMAKE_SOURCE_DIR}/app/autoplay/RoutePlanner.cpp")
target_compile_options(autoplay_routes PRIVATE ${ROPEMAZE_WARNINGS})
target_link_libraries(autoplay_routes PUBLIC game engine)
add_library(web_hooks STATIC "${web_app}/WebRoute.cpp" "${web_app}/WebState.cpp")
target_compile_options(web_hooks PRIVATE ${ROPEMAZE_WARNINGS})
target_link_libraries(web_hooks PUBLIC autoplay_routes game engine)
add_executable(ropemaze "${web_app}/WebMain.cpp")
target_compile_options(ropemaze PRIVATE ${ROPEMAZE_WARNINGS})
target_link_libraries(ropemaze PRIVATE web_hooks game engine)
set_target_properties(ropemaze PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${web_site}")
file(GLOB_RECURSE web_resources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/*")
set_property(TARGET ropemaze APPEND PROPERTY LINK_DEPENDS ${web_resources})
target_link_options(ropemaze PRIVATE
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources"
  -lidbfs.js
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXPORTED_FUNCTIONS=_main,_ropemaze_state,_ropemaze_route
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ccall,UTF8ToString,addRunDependency,removeRunDependency
  # SDL's browser audio and timers call runtime helpers that are listed in a file, as
  # their names begin with '$', which a shell would expand.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/runtime-helpers.json"
  # The page, not the runtime, decides when the game is gone.
  -sEXIT_RUNTIME=0)
foreach(page_file index.html page.js)
  configure_file("${web_page}/${page_file}" "${web_site}/${page_file}" COPYONLY)
endforeach()
