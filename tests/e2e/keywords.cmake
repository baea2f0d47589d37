# The keywords of e2e_case(), for the test list and for the runner alike (see cases.cmake).
set(e2e_oznake NO_ARGS STDIN_PIPE STDOUT_FULL VALGRIND CONSOLE THEN_READ OUT_TO_FILE LINUX)
set(e2e_vrednosti NAME FILE FILE_FROM THEN COPY_AS STDIN KEYS OUT OUT_END STATUS ONLY LIMIT_AS
                  STDOUT_LIMIT LOCALE STDIN_OPEN STDIN_FROM)
set(e2e_liste ARGS REPEAT)
