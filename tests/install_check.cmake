# Installs the build into an empty prefix and runs the installed program on the example
# directory: -DBUILD=... -DWORK=... -DEXAMPLE=... -P this.
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${WORK}"
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(datoteka bin/12 share/man/man1/12.1.gz share/doc/imenik/copyright share/doc/imenik/changelog.gz
    share/doc/imenik/examples/imenik.txt)
  if(NOT EXISTS "${WORK}/${datoteka}")
    message(FATAL_ERROR "not installed: ${datoteka}")
  endif()
endforeach()
# The installed manual names the folder this install put the example and the copyright in.
find_program(gzip gzip REQUIRED)
execute_process(COMMAND ${gzip} -dc "${WORK}/share/man/man1/12.1.gz" OUTPUT_VARIABLE stranica)
foreach(putanja share/doc/imenik/examples/imenik.txt share/doc/imenik/copyright)
  string(FIND "${stranica}" "${WORK}/${putanja}" gde)
  if(gde EQUAL -1)
    message(FATAL_ERROR "the installed manual does not name ${WORK}/${putanja}")
  endif()
endforeach()
file(WRITE "${WORK}/stdin.txt" "cd012\n")
execute_process(COMMAND "${WORK}/bin/12" "${EXAMPLE}" INPUT_FILE "${WORK}/stdin.txt"
                OUTPUT_VARIABLE izlaz RESULT_VARIABLE status)
set(ocekivano "ivan zz3\nana ab12\neva cd012\nUnesite sifru za pretragu: ime je: eva\n")
if(NOT status EQUAL 0 OR NOT izlaz STREQUAL ocekivano)
  message(FATAL_ERROR "the installed program: status ${status}, output:\n${izlaz}")
endif()
