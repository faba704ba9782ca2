# man finds qorv-test's installed manual under the prefix and renders it without a warning.
# -DPREFIX=<install prefix> -DMAN=<man>
execute_process(COMMAND ${CMAKE_COMMAND} -E env MANPATH=${PREFIX}/share/man ${MAN} -w qorv-test
                OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT found STREQUAL "${PREFIX}/share/man/man1/qorv-test.1")
  message(FATAL_ERROR "man -w qorv-test gives '${found}' (status ${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env MANPATH=${PREFIX}/share/man MANWIDTH=80
                        ${MAN} --warnings qorv-test
                OUTPUT_VARIABLE page ERROR_VARIABLE warnings RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "" OR NOT page MATCHES "SYNOPSIS")
  message(FATAL_ERROR "man qorv-test: status ${status}, warnings:\n${warnings}")
endif()
message(STATUS "man qorv-test renders the installed page")
