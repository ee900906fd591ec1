# Runs the game where no display exists: it must exit with a failure code (not a crash) and
# say so in one line that names the headless option.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=SDL_VIDEODRIVER --unset=DISPLAY
                        --unset=WAYLAND_DISPLAY ${GAME} --frames 1
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc MATCHES "^[0-9]+$" OR rc EQUAL 0)
  message(FATAL_ERROR "expected a failure exit code, got '${rc}'")
endif()
if(NOT err MATCHES "ropemaze: cannot open a window: no display found; run `ropemaze --headless`")
  message(FATAL_ERROR "missing the no-display line; stderr was:\n${err}")
endif()
