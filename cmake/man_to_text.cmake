# Renders the manual page as plain text with Windows line breaks, for the Windows archive:
#   cmake -DMAN=12.1 -DOUT=12.txt -P man_to_text.cmake
find_program(groff groff REQUIRED)
execute_process(COMMAND ${groff} -man -Tascii -P-cbou -rW1 "${MAN}" OUTPUT_VARIABLE tekst
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "groff failed on ${MAN}")
endif()
string(REPLACE "\n" "\r\n" tekst "${tekst}")
file(WRITE "${OUT}" "${tekst}")
