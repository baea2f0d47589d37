# The end-to-end cases, one e2e_case() each:
#   NAME       the case's name (the test is e2e.NAME)
#   FILE       the directory file's text, <HH> standing for a byte 01..FF; REPEAT text n
#              appends text n times, and THEN is written after that
#   FILE_FROM  or a file of tests/data instead; COPY_AS also writes it under that name
#   ARGS       the arguments (default: the directory file, imenik.txt); NO_ARGS for none
#   STDIN      standard input (default: empty), or STDIN_FROM a file of tests/data (which may
#              hold a NUL, as a text here cannot); STDIN_PIPE sends it through a pipe; STDIN_OPEN
#              closed, write-only (reads fail) or directory (reads fail) instead
#   CONSOLE    (Windows) standard output on a terminal, as at a console: OUT is what it shows;
#              KEYS are typed at that console instead of STDIN, a line feed as Enter; THEN_READ
#              reads the console's next line once the program has ended and shows it as
#              "then: [LINE]"; OUT_TO_FILE sends standard output to a file while the KEYS
#              are typed at the console, and OUT is then the file's; LOCALE runs it in that locale (sr_RS@latin: code pages 1250 and
#              852, as a Serbian Latin Windows has them)
#   OUT        the whole expected standard output, with \n for each line break; or OUT_END,
#              how it ends
#   STATUS     the expected exit status (default 0)
#   ONLY       posix or windows: the program's platform; LINUX: the case needs what only Linux
#              gives (/proc), as LIMIT_AS (caps the address space, bytes), STDOUT_FULL (standard
#              output to /dev/full) and STDOUT_LIMIT (lets standard output grow to that many bytes
#              only; later writes fail) do; VALGRIND runs it under valgrind, where there is one

# The program's own texts, as it writes them: a text changed in the program is changed here once.
set(upit "Unesite sifru za pretragu: ")
set(ime_je "ime je: ")
set(nema "nema\n")
set(greska_argumenti "Greska: broj arg. kom. lin.\n")
set(greska_fopen "Greska: fopen\n")
set(greska_citanje "Greska: citanje\n")
set(greska_ime "Greska: predugacko ime")      # then " (red N)"
set(greska_sifra "Greska: predugacka sifra")  # then " (red N)"
set(greska_memorija "Greska: nema memorije\n")
set(greska_ispis "Greska: ispis\n")

set(tipican "ana ab12 ivan zz3 eva cd012")
set(spisak "ivan zz3\nana ab12\neva cd012\n")

# A run and its errors.
e2e_case(NAME typical_run FILE "${tipican}" STDIN "cd012\n"
         OUT "${spisak}${upit}${ime_je}eva\n")
e2e_case(NAME example_directory FILE_FROM ../../examples/imenik.txt STDIN "zz3"
         OUT "${spisak}${upit}${ime_je}ivan\n")
e2e_case(NAME no_argument NO_ARGS STDIN "cd012\n" OUT "${greska_argumenti}" STATUS 1)
e2e_case(NAME two_arguments FILE "${tipican}" ARGS imenik.txt imenik.txt STDIN "cd012\n"
         OUT "${greska_argumenti}" STATUS 1)
e2e_case(NAME missing_file ARGS nema.txt OUT "${greska_fopen}" STATUS 1)
e2e_case(NAME directory_refused ARGS . OUT "${greska_fopen}" STATUS 1)
# The Windows start-up expands wildcard patterns; elsewhere a pattern is a name like any other.
e2e_case(NAME wildcard_one_file ONLY windows FILE "${tipican}" ARGS "imeni?.txt" STDIN "zz3"
         OUT "${spisak}${upit}${ime_je}ivan\n")
e2e_case(NAME wildcard_two_files ONLY windows FILE "${tipican}" COPY_AS imenik2.txt ARGS "imenik*.txt"
         STDIN "zz3" OUT "${greska_argumenti}" STATUS 1)
e2e_case(NAME wildcard_not_expanded ONLY posix FILE "${tipican}" ARGS "imeni?.txt" STDIN "zz3"
         OUT "${greska_fopen}" STATUS 1)
# File names in any script open, on Windows through the wide command line.
e2e_case(NAME latin_file_name FILE "${tipican}" COPY_AS "Đorđević.txt" ARGS "Đorđević.txt"
         STDIN "zz3" OUT "${spisak}${upit}${ime_je}ivan\n")
e2e_case(NAME cyrillic_file_name FILE "${tipican}" COPY_AS "Имена.txt" ARGS "Имена.txt"
         STDIN "zz3" OUT "${spisak}${upit}${ime_je}ivan\n")
e2e_case(NAME wildcard_cyrillic_file_name ONLY windows FILE "${tipican}" COPY_AS "Имена.txt"
         ARGS "Име*.txt" STDIN "zz3" OUT "${spisak}${upit}${ime_je}ivan\n")
e2e_case(NAME empty_file FILE_FROM empty.txt STDIN "ab12\n" OUT "${upit}${nema}")
e2e_case(NAME empty_file_empty_stdin FILE_FROM empty.txt OUT "${upit}${nema}")

# Loading.
e2e_case(NAME a_token_a_line FILE "\n\nana\n\tab12\r\n<0B>ivan<0C>\nzz3\r\neva\ncd012\n\n"
         STDIN "ab12" OUT "${spisak}${upit}${ime_je}ana\n")
e2e_case(NAME odd_tokens FILE "ana ab12 ivan" STDIN "ab12" OUT "ana ab12\n${upit}${ime_je}ana\n")
e2e_case(NAME case_and_zeros_kept FILE "Ana AB007 bob ab7" STDIN "AB007"
         OUT "Ana AB007\nbob ab7\n${upit}${ime_je}Ana\n")
e2e_case(NAME widest_fields FILE "abcdefghijklmnopqrs zz999 x ab1" STDIN "zz999"
         OUT "x ab1\nabcdefghijklmnopqrs zz999\n${upit}${ime_je}abcdefghijklmnopqrs\n")
e2e_case(NAME name_too_long FILE "ana ab12\r\nabcdefghijklmnopqrst ab1\n" STDIN "ab12"
         OUT "${greska_ime} (red 2)\n" STATUS 1)
e2e_case(NAME code_too_long FILE "ana ab12\n\nivan\n\nabcdef\n" STDIN "ab12"
         OUT "${greska_sifra} (red 5)\n" STATUS 1)
e2e_case(NAME long_lone_token_ignored FILE "ana ab12 abcdefghijklmnopqrstuvwxyz" STDIN "ab12"
         OUT "ana ab12\n${upit}${ime_je}ana\n")
e2e_case(NAME ctrl_z_ends_the_file FILE "ana ab12<1A>ivan zz3" STDIN "zz3"
         OUT "ana ab12\n${upit}${nema}")
# 200 KB of lone CRs and CR LF pairs before the Ctrl-Z: the program stops there itself.
e2e_case(NAME ctrl_z_deep_in_the_file REPEAT "ana ab12\r\nivan\rzz3\r" 10000
         THEN "x zz3<1A>\r\neva cd012\r\n" STDIN "cd012" OUT_END "ana ab12\n${upit}${nema}")
e2e_case(NAME nul_ends_a_stored_string FILE_FROM nul_byte.txt STDIN "ab12"
         OUT "a ab12\n${upit}${ime_je}a\n")
e2e_case(NAME utf8_passes_through FILE "šana ab12 čeda ž1 a éé0 b zz0" STDIN "ž1"
         OUT "b zz0\na éé0\nčeda ž1\nšana ab12\n${upit}${ime_je}čeda\n")
# Files as Windows tools save them: with a byte order mark, or in UTF-16, read as UTF-8.
e2e_case(NAME utf8_bom_not_in_the_name FILE "<EF><BB><BF>ana ab12 ivan zz3" STDIN "ab12"
         OUT "ivan zz3\nana ab12\n${upit}${ime_je}ana\n")
e2e_case(NAME utf8_bom_before_a_widest_name FILE "<EF><BB><BF>abcdefghijklmnopqrs ab1" STDIN "ab1"
         OUT "abcdefghijklmnopqrs ab1\n${upit}${ime_je}abcdefghijklmnopqrs\n")
e2e_case(NAME utf16_little_endian FILE_FROM utf16le.txt STDIN "cd3"
         OUT "Јован cd3\n<EF><BF><BD>x ab5\nĐorđević ab12\n${upit}${ime_je}Јован\n")
# Александрина is 12 UTF-16 units but 24 bytes in UTF-8, too long for a name.
e2e_case(NAME utf16_big_endian_line_of_error FILE_FROM utf16be.txt STDIN "ab1"
         OUT "${greska_ime} (red 3)\n" STATUS 1)
e2e_case(NAME read_through_a_pipe ONLY posix ARGS /dev/stdin STDIN_PIPE STDIN "${tipican}"
         OUT "${spisak}${upit}${nema}")

# Sorting.
e2e_case(NAME number_then_bytes FILE "a ab12 b zz3 c cd012 d ab012 e ab-5 f xyz g AB12"
         STDIN "ab-5" OUT "e ab-5\nf xyz\nb zz3\ng AB12\nd ab012\na ab12\nc cd012\n${upit}${ime_je}e\n")
e2e_case(NAME one_byte_codes FILE "x a y ab0 z ab-1 w b v ab1" STDIN "a"
         OUT "z ab-1\nx a\ny ab0\nw b\nv ab1\n${upit}${ime_je}x\n")
# A listing long enough for several writes, each written in pieces with its line breaks (on
# Windows, as CR LF): with lines of 6, 11 and 13 bytes, the pieces end at several places in a line.
set(tri_linije "a ab1\nbojana ab1\nmarijana ab1\n")
string(REPEAT "${tri_linije}" 3000 dug_spisak)
e2e_case(NAME long_listing FILE "" REPEAT "${tri_linije}" 3000 STDIN "ab1"
         OUT "${dug_spisak}${upit}${ime_je}a\n")

# The search dialogue.
e2e_case(NAME not_found FILE "${tipican}" STDIN "xx1\n" OUT "${spisak}${upit}${nema}")
e2e_case(NAME whole_code_only FILE "ana ab12" STDIN "ab012" OUT "ana ab12\n${upit}${nema}")
e2e_case(NAME whitespace_before_code FILE "${tipican}" STDIN " \t\n\n  \r\ncd012\n"
         OUT "${spisak}${upit}${ime_je}eva\n")
e2e_case(NAME code_through_a_pipe FILE "${tipican}" STDIN_PIPE STDIN "cd012"
         OUT "${spisak}${upit}${ime_je}eva\n")
e2e_case(NAME first_token_only FILE "${tipican}" STDIN "zz3 ab12\n" OUT "${spisak}${upit}${ime_je}ivan\n")
e2e_case(NAME search_code_too_long FILE "${tipican}" STDIN "cd0123\n" OUT "${spisak}${upit}${nema}")
e2e_case(NAME no_search_code FILE "${tipican}" OUT "${spisak}${upit}${nema}")
e2e_case(NAME only_whitespace_typed FILE "${tipican}" STDIN " \n\t\n" OUT "${spisak}${upit}${nema}")
e2e_case(NAME ctrl_z_before_code FILE "${tipican}" STDIN "<1A>cd012" OUT "${spisak}${upit}${nema}")
e2e_case(NAME ctrl_z_ends_code FILE "${tipican}" STDIN "zz<1A>3" OUT "${spisak}${upit}${nema}")
e2e_case(NAME ctrl_z_after_cr_lf FILE "${tipican}" STDIN "\r\n\r\n<1A>cd012" OUT "${spisak}${upit}${nema}")
e2e_case(NAME code_between_cr_lf FILE "${tipican}" STDIN "\r\ncd012\r\n<1A>zz3"
         OUT "${spisak}${upit}${ime_je}eva\n")
e2e_case(NAME ctrl_z_after_code FILE "${tipican}" STDIN "zz3<1A>" OUT "${spisak}${upit}${ime_je}ivan\n")
# Standard input that fails to read ends the run on a line of its own after the prompt; closed, it
# is empty, and the directory file, which then takes its descriptor, is never read for the code.
e2e_case(NAME stdin_reads_fail FILE "${tipican}" STDIN_OPEN write-only STATUS 1
         OUT "${spisak}${upit}\n${greska_citanje}")
e2e_case(NAME stdin_a_directory LINUX FILE "${tipican}" STDIN_OPEN directory STATUS 1
         OUT "${spisak}${upit}\n${greska_citanje}")
e2e_case(NAME stdin_closed_is_empty FILE "ana ab1<1A>" REPEAT " " 70000 THEN "ab1"
         STDIN_OPEN closed OUT "ana ab1\n${upit}${nema}")
# A code that is empty in the file (its token a NUL) is found by a search code that is a NUL too,
# since a NUL ends the stored string and the code alike; not by standard input that holds no
# token, nor by one too long.
e2e_case(NAME empty_code_found_by_a_nul FILE_FROM empty_code.txt STDIN_FROM nul_code.txt
         OUT "x \n${upit}${ime_je}x\n")
e2e_case(NAME empty_code_empty_stdin FILE_FROM empty_code.txt OUT "x \n${upit}${nema}")
e2e_case(NAME empty_code_long_stdin FILE_FROM empty_code.txt STDIN "abcdef\n"
         OUT "x \n${upit}${nema}")
e2e_case(NAME empty_table_with_code FILE " \n " STDIN "ab12" OUT "${upit}${nema}")
# Of several records under one code, the first in the listing, the first in the file, answers, on
# every build (the file's order is not the names' order).
e2e_case(NAME first_of_equal_codes FILE "ime2 ab1 ime1 ab1 x ab2" STDIN "ab1"
         OUT "ime2 ab1\nime1 ab1\nx ab2\n${upit}${ime_je}ime2\n")

# At the Windows console names show as written, in UTF-8 or in the ANSI code page (1252 under
# wine, where 8A is Š), and a code typed there is matched in UTF-8.
e2e_case(NAME console_shows_utf8 ONLY windows CONSOLE FILE "Đorđević ab12\nЈован cd3\n"
         STDIN "cd3" OUT "Јован cd3\nĐorđević ab12\n${upit}${ime_je}Јован\n")
e2e_case(NAME console_shows_ansi ONLY windows CONSOLE FILE "<8A>uma ab1\n<8E>ar ab2\n"
         STDIN "ab1" OUT "Šuma ab1\nŽar ab2\n${upit}${ime_je}Šuma\n")
# One line that is not UTF-8 makes the whole directory the code page's, as an editor shows such a
# file (90, undefined in 1252, is a C1 control there: '?'); its UTF-8 codes are still found.
e2e_case(NAME console_one_line_not_utf8_lists_all_in_ansi ONLY windows CONSOLE
         FILE "<8A>uma ab1\nĐorđe đž2\n" KEYS "đž2\n"
         OUT "Ä?orÄ‘e Ä‘Å¾2\nŠuma ab1\n${upit}đž2\n${ime_je}Ä?orÄ‘e\n")
e2e_case(NAME console_typed_code ONLY windows CONSOLE FILE "Čeda čš1 ana ab2" KEYS "  čš1\n"
         OUT "Čeda čš1\nana ab2\n${upit}  čš1\n${ime_je}Čeda\n")
e2e_case(NAME console_typed_ctrl_z ONLY windows CONSOLE FILE "Čeda čš1" KEYS "<1A>\n"
         OUT "Čeda čš1\n${upit}^Z\n${nema}")
e2e_case(NAME console_typed_code_too_long ONLY windows CONSOLE FILE "Čeda čš1" KEYS "čš12\n"
         OUT "Čeda čš1\n${upit}čš12\n${nema}")
# What the listing shows, the user can type: a code saved in the ANSI code page (1250 on a Serbian
# Latin Windows, 1252 under wine's default) is found by its letters typed at the console, and one
# saved as UTF-8 too; a typed letter the code page lacks (Cyrillic under 1250) finds its UTF-8
# record and nothing else.
e2e_case(NAME console_typed_code_of_an_ansi_file ONLY windows CONSOLE LOCALE sr_RS@latin
         FILE "<C6>uk <E8><E6>1\nana ab12\n" KEYS "čć1\n"
         OUT "Ćuk čć1\nana ab12\n${upit}čć1\n${ime_je}Ćuk\n")
e2e_case(NAME console_typed_code_of_a_utf8_file ONLY windows CONSOLE LOCALE sr_RS@latin
         FILE "Ćuk čć1\nЈован жк3\n" KEYS "čć1\n"
         OUT "Ćuk čć1\nЈован жк3\n${upit}čć1\n${ime_je}Ćuk\n")
e2e_case(NAME console_typed_cyrillic_beside_an_ansi_line ONLY windows CONSOLE LOCALE sr_RS@latin
         FILE "<C6>uk <E8><E6>1\nЈован жк3\n" KEYS "жк3\n"
         OUT "Đ?ĐľĐ˛Đ°Đ˝ Đ¶Đş3\nĆuk čć1\n${upit}жк3\n${ime_je}Đ?ĐľĐ˛Đ°Đ˝\n")
# ?? is what 1250 puts for letters it lacks, and a is the look-alike it could give for ã: neither
# is the code typed.
e2e_case(NAME console_typed_cyrillic_found_only_in_utf8 ONLY windows CONSOLE LOCALE sr_RS@latin
         FILE "<C6>uk <E8><E6>1\nupitnik ??3\n" KEYS "жк3\n"
         OUT "Ćuk čć1\nupitnik ??3\n${upit}жк3\n${nema}")
e2e_case(NAME console_typed_letter_without_a_look_alike ONLY windows CONSOLE LOCALE sr_RS@latin
         FILE "ana ab1\n" KEYS "ãb1\n" OUT "ana ab1\n${upit}ãb1\n${nema}")
# Redirected, a code of UTF-8 without a mark finds a code saved in 1250 too, and one in 1250 a
# code saved as UTF-8.
e2e_case(NAME piped_utf8_code_of_an_ansi_file ONLY windows LOCALE sr_RS@latin
         FILE "<C6>uk <E8><E6>1\n" STDIN "čć1" OUT "<C6>uk <E8><E6>1\n${upit}${ime_je}<C6>uk\n")
e2e_case(NAME piped_ansi_code_of_a_utf8_file ONLY windows LOCALE sr_RS@latin
         FILE "Ćuk čć1\n" STDIN "<E8><E6>1" OUT "Ćuk čć1\n${upit}${ime_je}Ćuk\n")
e2e_case(NAME console_typed_code_of_an_ansi_1252_file ONLY windows CONSOLE
         FILE "<8E><9A> <9E><9A>1\n" KEYS "žš1\n" OUT "Žš žš1\n${upit}žš1\n${ime_je}Žš\n")
# The typed code's room holds five letters of three bytes in UTF-8 (€ is 80 in 1252).
e2e_case(NAME console_typed_code_of_three_byte_letters ONLY windows CONSOLE
         FILE "euro <80><80><80><80>1\n" KEYS "€€€€1\n" OUT "euro €€€€1\n${upit}€€€€1\n${ime_je}euro\n")
# A U+FEFF typed before a code is a character of the code, not a byte order mark: the code is then
# too long, and finds nothing in either form.
e2e_case(NAME console_typed_zero_width_no_break_space ONLY windows CONSOLE FILE "ana ab1\n"
         KEYS "<EF><BB><BF>ab1\n" OUT_END "${nema}")
# Nothing in the file acts on the screen: at the console each control character of a name or a
# code shows as '?' (an escape sequence, a title's, C1, backspaces); redirected, every byte goes
# as it is.
set(upravljacki "Ana ab1\n<1B>[2J<1B>[HLaz ab2\n<1B>]0;T<07>t ab3\nx<C2><9B>y ab4\na<08><08>b<7F> ab5\n")
e2e_case(NAME console_shows_no_control_character ONLY windows CONSOLE FILE "${upravljacki}"
         STDIN "ab2" OUT "Ana ab1\n?[2J?[HLaz ab2\n?]0;T?t ab3\nx?y ab4\na??b? ab5\n${upit}${ime_je}?[2J?[HLaz\n")
e2e_case(NAME control_characters_redirected_as_they_are FILE "${upravljacki}" STDIN "ab2"
         OUT "${upravljacki}${upit}${ime_je}<1B>[2J<1B>[HLaz\n")
# At the console the whole directory shows in one encoding, as an editor decides a file's: a file
# saved as "ANSI" in 1250 whose initials ČŠ, ĆŽ, ĐŠ happen to be well-formed UTF-8 (U+020A, U+018E,
# U+040A) shows them as written, since another line is not UTF-8; a code typed there is found in
# the listing's form.
e2e_case(NAME console_ansi_initials_as_written ONLY windows CONSOLE LOCALE sr_RS@latin
         FILE "Ana <C8><8A>1\r\nIvo <C6><8E>2\r\nMara <D0><8A>3\r\n<C8>eda <E8>k1\r\n" KEYS "čk1\n"
         OUT "Ana ČŠ1\nČeda čk1\nIvo ĆŽ2\nMara ĐŠ3\n${upit}čk1\n${ime_je}Čeda\n")
# With a code in both forms, the typed one is found in the listing's form first: as the user sees
# the directory, in 1250.
e2e_case(NAME console_typed_code_in_the_listings_form_first ONLY windows CONSOLE LOCALE sr_RS@latin
         FILE "<C8>eda <E8>k1\r\nĆuk čk1\r\n" KEYS "čk1\n" OUT_END "${ime_je}Čeda\n")
# A code given by file or pipe is found as its bytes first, and only then in its other form; a
# code typed at the console whose output goes to a file likewise, since the user sees no listing
# in the code page there. Both forms of čk1 are in this directory, 1250's (E8 6B 31) and UTF-8's.
set(dva_kodiranja "<C8>eda <E8>k1\r\nĆuk čk1\r\n")
e2e_case(NAME piped_code_found_as_its_bytes_first ONLY windows LOCALE sr_RS@latin
         FILE "${dva_kodiranja}" STDIN "čk1" OUT_END "${ime_je}Ćuk\n")
e2e_case(NAME console_typed_code_with_output_to_a_file ONLY windows CONSOLE OUT_TO_FILE
         LOCALE sr_RS@latin FILE "${dva_kodiranja}" KEYS "čk1\n"
         OUT "Ćuk čk1\n<C8>eda <E8>k1\n${upit}${ime_je}Ćuk\n")
# A code that ends one console read (of 128 units; the spaces are 127) and begins the next.
string(REPEAT " " 127 razmaci)
e2e_case(NAME console_code_across_reads ONLY windows CONSOLE FILE "ana ab12\n"
         KEYS "${razmaci}ab12\n" OUT_END "${ime_je}ana\n")
# The line a code was typed on is taken whole, however long: nothing of it is left in the console
# for the next program (at a cmd prompt, cmd would run it).
string(REPEAT " " 300 razmaci)
e2e_case(NAME console_long_typed_line_taken_whole ONLY windows CONSOLE THEN_READ FILE "ana ab12\n"
         KEYS "ab12${razmaci}LEFTOVER\nNEXT\n" OUT_END "${ime_je}ana\nNEXT\nthen: [NEXT]\n")

# A user's worst days.
e2e_case(NAME output_to_a_full_disk ONLY posix FILE "${tipican}" STDIN "cd012" STDOUT_FULL STATUS 1)
# Only the answer, the last write, fails: that too is a failed run.
e2e_case(NAME last_write_fails ONLY posix FILE "${tipican}" STDIN "cd012" STDOUT_LIMIT 55
         OUT "${spisak}${upit}" STATUS 1)
# A read of the file that fails ends the run with its own line, before anything is listed: this
# file opens, and reading it at its start fails with EIO (under wine too, which gives the Windows
# build the same file).
e2e_case(NAME read_error_ends_the_run LINUX ARGS /proc/self/mem STDIN "ab1" OUT "${greska_citanje}"
         STATUS 1)
e2e_case(NAME huge_name_bounded_memory ONLY posix LIMIT_AS 67108864
         REPEAT x 100000000 THEN " ab12\nana ab1\n" OUT "${greska_ime} (red 1)\n" STATUS 1)
e2e_case(NAME huge_code_bounded_memory ONLY posix LIMIT_AS 67108864
         FILE "ana ab1\n\nivan " REPEAT x 100000000 THEN "\neva ab2\n"
         OUT "${greska_sifra} (red 3)\n" STATUS 1)
e2e_case(NAME huge_lone_token_bounded_memory ONLY posix LIMIT_AS 67108864
         FILE "ana ab1\n" REPEAT x 100000000 STDIN "ab1" OUT "ana ab1\n${upit}${ime_je}ana\n")
e2e_case(NAME out_of_memory ONLY posix LIMIT_AS 67108864 REPEAT "ime ab12\n" 4000000
         OUT "${greska_memorija}" STATUS 1)
e2e_case(NAME binary_junk_completes FILE_FROM junk.bin STDIN "zzzzzz"
         OUT_END "\n${upit}${nema}")
e2e_case(NAME clean_under_valgrind VALGRIND FILE "${tipican}" STDIN "cd012\n"
         OUT "${spisak}${upit}${ime_je}eva\n")
e2e_case(NAME clean_under_valgrind_on_errors VALGRIND FILE "abcdefghijklmnopqrst ab1"
         OUT "${greska_ime} (red 1)\n" STATUS 1)
