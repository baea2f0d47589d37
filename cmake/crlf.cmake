# Copies a text file with Windows line breaks, for Notepad: cmake -DIN=... -DOUT=... -P crlf.cmake
file(READ "${IN}" tekst)
string(REPLACE "\r\n" "\n" tekst "${tekst}")
string(REPLACE "\n" "\r\n" tekst "${tekst}")
file(WRITE "${OUT}" "${tekst}")
