# Renders the manual page with man's warnings on; any warning fails: -DMAN=... -P this. man-db's
# man takes --warnings; another (mandoc's) renders with its own checks, -T lint.
find_program(man man REQUIRED)
execute_process(COMMAND ${man} --help OUTPUT_VARIABLE pomoc ERROR_VARIABLE pomoc)
if(pomoc MATCHES "--warnings")
  set(upozorenja --warnings -E UTF-8 -l)
else()
  set(upozorenja -T lint -l)
endif()
execute_process(COMMAND ${man} ${upozorenja} "${MAN}" OUTPUT_QUIET ERROR_VARIABLE greske
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT greske STREQUAL "")
  message(FATAL_ERROR "man -l ${MAN}: status ${status}\n${greske}")
endif()
