# Installs the build into PREFIX and runs the installed game, autoplay driver and baker from
# the root folder with no content folder named, as a player's or a packager's copy would run.
# Then a lone copy of the game with no content beside it must fail with one line that names
# where it looked.
#   cmake -DBUILD=<build tree> -DPREFIX=<empty folder to install into> -P <this file>

unset(ENV{ROPEMAZE_RESOURCES})
file(REMOVE_RECURSE "${PREFIX}")

function(run_checked what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY / RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

run_checked("cmake --install" ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}")
if(NOT IS_DIRECTORY "${PREFIX}/share/ropemaze/resources/Scenes")
  message(FATAL_ERROR "the content was not installed under ${PREFIX}/share/ropemaze")
endif()

run_checked("the installed game" "${PREFIX}/bin/ropemaze" --headless --frames 30 --size 270x480
            --data "${PREFIX}/game-data" --screenshot "${PREFIX}/game.png")
if(NOT EXISTS "${PREFIX}/game.png")
  message(FATAL_ERROR "the installed game saved no screenshot")
endif()
run_checked("the installed autoplay driver" "${PREFIX}/bin/ropemaze-autoplay"
            --data "${PREFIX}/autoplay-data" --levels 0-0)
run_checked("the installed baker" "${PREFIX}/bin/ropemaze-bake" --check --levels 0-1)

# The same game with nothing beside it.
set(lone "${PREFIX}/lone/bin")
file(MAKE_DIRECTORY "${lone}")
file(COPY_FILE "${PREFIX}/bin/ropemaze" "${lone}/ropemaze")
execute_process(COMMAND "${lone}/ropemaze" --headless --frames 1 WORKING_DIRECTORY /
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "a copy without content should exit with 1, got '${rc}':\n${err}")
endif()
set(line "ropemaze: no resources folder: looked in \"${lone}/resources\" and \"${PREFIX}/lone/share/ropemaze/resources\"; name one with --resources DIR or ROPEMAZE_RESOURCES\n")
if(NOT err STREQUAL line)
  message(FATAL_ERROR "a copy without content should say where it looked in one line; "
                      "stderr was:\n${err}")
endif()
