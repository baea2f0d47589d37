# Renders the manual page as plain text with Windows line breaks, for the Windows archive:
#   cmake -DMAN=12.1 -DOUT=12.txt -P man_to_text.cmake
find_program(groff groff REQUIRED)
execute_process(COMMAND ${groff} -man -Tascii -P-cbou -rW1 "${MAN}" OUTPUT_VARIABLE tekst
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "groff failed on ${MAN}")
endif()
# A plain text has no page header and no section in its footer: the first line (the page's name
# and section, twice) goes, with the blank lines after it, and the last keeps the version and the
# date.
string(REGEX MATCH "^[^\n]*\n\n*" zaglavlje "${tekst}")
string(LENGTH "${zaglavlje}" duzina)
string(SUBSTRING "${tekst}" ${duzina} -1 tekst)
string(REGEX MATCH "\n\n+([^\n]*[^ \n]) +([0-9]+-[0-9]+-[0-9]+) +[^ \n]+\n$" podnozje "${tekst}")
string(LENGTH "${tekst}" ukupno)
string(LENGTH "${podnozje}" duzina)
math(EXPR ostaje "${ukupno} - ${duzina}")
string(SUBSTRING "${tekst}" 0 ${ostaje} tekst)
string(APPEND tekst "\n\n${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}\n")
string(REPLACE "\n" "\r\n" tekst "${tekst}")
file(WRITE "${OUT}" "${tekst}")
