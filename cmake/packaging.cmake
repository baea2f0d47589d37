# The manual, the changelog, installing, and the packages: a Debian package, or a ZIP for Windows.

# The time the project's outputs carry (the manual's date, the packages' file times) is that of
# the last commit, or SOURCE_DATE_EPOCH when the caller sets it, never the clock: one commit
# builds the same bytes. The packages read the commit anew when they are made.
set(imenik_vreme_skript ${PROJECT_SOURCE_DIR}/cmake/source_date_epoch.cmake)
include(${imenik_vreme_skript})
imenik_vreme_izvora(imenik_vreme ${PROJECT_SOURCE_DIR})
if(imenik_vreme)
  set(ENV{SOURCE_DATE_EPOCH} ${imenik_vreme})
endif()
string(TIMESTAMP IMENIK_DATUM "%Y-%m-%d" UTC)
include(GNUInstallDirs)
# The manual names the folder of the example and the copyright, which depends on where the
# program is installed: the manual in the build tree names the one this build was configured
# for, and the one installed is written anew for the prefix of the install (/usr for the Debian
# package, whatever `cmake --install --prefix` says otherwise).
set(IMENIK_DOKUMENTI ${CMAKE_INSTALL_FULL_DOCDIR})
configure_file(man/12.1.in 12.1 @ONLY)
set(IMENIK_DOKUMENTI "@IMENIK_DOKUMENTI@")
configure_file(man/12.1.in 12.1.za_instalaciju @ONLY)
configure_file(packaging/changelog.in changelog @ONLY)
configure_file(cmake/cpack_project.cmake.in cpack_project.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack_project.cmake)

# On Windows: the program, a plain-text copy of the manual, the licence and the example
# directory, all with Windows line breaks, so that Notepad shows them. Elsewhere: the program,
# its manual page, the changelog and the copyright file, as Debian lays them out.
if(WIN32)
  set(imenik_tekstovi ${CMAKE_CURRENT_BINARY_DIR}/12.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
                      ${CMAKE_CURRENT_BINARY_DIR}/imenik.txt)
  add_custom_command(OUTPUT ${imenik_tekstovi}
                     COMMAND ${CMAKE_COMMAND} -DMAN=${CMAKE_CURRENT_BINARY_DIR}/12.1
                             -DOUT=${CMAKE_CURRENT_BINARY_DIR}/12.txt
                             -P ${PROJECT_SOURCE_DIR}/cmake/man_to_text.cmake
                     COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/LICENSE
                             -DOUT=${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
                             -P ${PROJECT_SOURCE_DIR}/cmake/crlf.cmake
                     COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/examples/imenik.txt
                             -DOUT=${CMAKE_CURRENT_BINARY_DIR}/imenik.txt
                             -P ${PROJECT_SOURCE_DIR}/cmake/crlf.cmake
                     DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/12.1 LICENSE examples/imenik.txt
                             cmake/man_to_text.cmake cmake/crlf.cmake)
  add_custom_target(tekstovi ALL DEPENDS ${imenik_tekstovi})
  install(TARGETS 12 RUNTIME DESTINATION .)
  install(FILES ${imenik_tekstovi} DESTINATION .)
  set(CPACK_GENERATOR ZIP)
else()
  find_program(IMENIK_GZIP gzip REQUIRED)
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
                     COMMAND ${IMENIK_GZIP} -9nkf changelog
                     DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog)
  add_custom_target(sazeti ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
  install(TARGETS 12 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(CODE "set(IMENIK_MAN ${CMAKE_CURRENT_BINARY_DIR}/12.1.za_instalaciju)
                set(IMENIK_GZIP ${IMENIK_GZIP})
                set(IMENIK_DOCDIR ${CMAKE_INSTALL_DOCDIR})
                set(IMENIK_MANDIR ${CMAKE_INSTALL_MANDIR})
                include(${PROJECT_SOURCE_DIR}/cmake/install_manual.cmake)")
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz packaging/copyright
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES examples/imenik.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
  # A Debian package where Debian's tools are (dpkg-shlibdeps finds its dependencies), else an
  # archive of the install.
  find_program(IMENIK_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(IMENIK_DPKG_SHLIBDEPS)
    set(CPACK_GENERATOR DEB)
  else()
    set(CPACK_GENERATOR TGZ)
  endif()
endif()
set(CPACK_PACKAGE_VENDOR "the imenik authors")
set(CPACK_PACKAGE_CONTACT "the imenik authors <imenik@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The package's description, in the program's language, in lines that fit a terminal.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "12 je program za konzolu koji ucitava tekstualnu datoteku parova imena i"
       "sifara, uredjuje ih po broju koji sifra nosi od svog treceg bajta, ispisuje"
       "ih, trazi jednu sifru i odgovara imenom zavedenim pod njom. Ne pamti nista"
       "izmedju dva pokretanja i ne pise datoteke.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_STRIP_FILES ON)
include(CPack)
