# Renders the manual page with man's warnings on; any warning fails: -DMAN=... -P this.
find_program(man man REQUIRED)
execute_process(COMMAND ${man} --warnings -E UTF-8 -l "${MAN}" OUTPUT_QUIET ERROR_VARIABLE greske
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT greske STREQUAL "")
  message(FATAL_ERROR "man -l ${MAN}: status ${status}\n${greske}")
endif()
