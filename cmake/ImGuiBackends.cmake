# Dear ImGui's SDL2 platform backend and SDL_Renderer backend ship as sources in the Debian
# package's documentation folder, not in its library; they are built from there, unchanged,
# into a library of their own that the debug panel (app/debugoverlay) links.
set(IMGUI_BACKENDS_DIR /usr/share/doc/libimgui-dev/examples/backends)
foreach(source imgui_impl_sdl.cpp imgui_impl_sdlrenderer.cpp)
  if(NOT EXISTS "${IMGUI_BACKENDS_DIR}/${source}")
    message(FATAL_ERROR "${IMGUI_BACKENDS_DIR}/${source} is missing: install libimgui-dev")
  endif()
endforeach()
add_library(imgui_backends STATIC "${IMGUI_BACKENDS_DIR}/imgui_impl_sdl.cpp"
                                  "${IMGUI_BACKENDS_DIR}/imgui_impl_sdlrenderer.cpp")
# The package's own headers for them live under its include folder.
target_include_directories(imgui_backends SYSTEM PUBLIC /usr/include/imgui/backends)
target_link_libraries(imgui_backends PUBLIC PkgConfig::IMGUI SDL2::SDL2)
# Its code lives outside the repository; it belongs with the panel that uses it.
set_target_properties(imgui_backends PROPERTIES ROPEMAZE_FOLDER app/debugoverlay)
