# imenik_vreme_izvora(VAR DIR): VAR is SOURCE_DATE_EPOCH when the caller has set it, else the
# time of DIR's last commit in seconds since 1970, else empty (no git, or not a clone).
function(imenik_vreme_izvora var dir)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(${var} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
    return()
  endif()
  set(vreme "")
  find_program(imenik_git git)
  if(imenik_git)
    execute_process(COMMAND ${imenik_git} -C "${dir}" log -1 --format=%ct OUTPUT_VARIABLE vreme
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      set(vreme "")
    endif()
  endif()
  set(${var} "${vreme}" PARENT_SCOPE)
endfunction()
