# The game's command line: --help answers on stdout with exit 0; a bad value is one line on
# stderr naming the option, and exit code 2, before any window or level is opened.
function(expect_run expected_rc out_regex err_regex)
  execute_process(COMMAND ${GAME} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT rc STREQUAL "${expected_rc}")
    message(FATAL_ERROR "ropemaze ${ARGN}: expected exit ${expected_rc}, got '${rc}'\n${err}")
  endif()
  if(NOT out MATCHES "${out_regex}")
    message(FATAL_ERROR "ropemaze ${ARGN}: stdout does not match '${out_regex}':\n${out}")
  endif()
  if(NOT err MATCHES "${err_regex}")
    message(FATAL_ERROR "ropemaze ${ARGN}: stderr does not match '${err_regex}':\n${err}")
  endif()
endfunction()

expect_run(0 "^usage: ropemaze " "^$" --help)
expect_run(2 "^$" "^ropemaze: --level wants a level number \\(0 is the first level\\), not abc\n"
           --headless --level abc)
expect_run(2 "^$" "^ropemaze: --level wants a level number from 0 to 59, not 999\n"
           --headless --level 999)
expect_run(2 "^$" "^ropemaze: --level wants a level number \\(0 is the first level\\), not -1\n"
           --headless --level -1)
expect_run(2 "^$" "^ropemaze: --frames wants a whole number of frames, not 3x\n"
           --headless --frames 3x)
expect_run(2 "^$" "^ropemaze: unknown option --bogus\n" --bogus)
expect_run(2 "^$" "^ropemaze: --level needs a value\n" --level)
