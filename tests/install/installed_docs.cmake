# The installed tree carries the licence, the changelog and qorv-test's manual, which man finds
# under the prefix and renders without a warning; and the reference, where it was built.
# -DPREFIX=<install prefix> -DLICENSE=<source LICENSE> -DREFERENCE=1|0 -DMAN=<man, or empty>
set(files share/doc/qorv/LICENSE share/doc/qorv/CHANGELOG.md share/man/man1/qorv-test.1)
if(REFERENCE)
  list(APPEND files share/doc/qorv/reference/index.html)
endif()
foreach(file IN LISTS files)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(READ ${LICENSE} published)
file(READ ${PREFIX}/share/doc/qorv/LICENSE installed)
if(NOT published STREQUAL installed)
  message(FATAL_ERROR "the installed LICENSE is not the source tree's")
endif()

if(MAN)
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
endif()
message(STATUS "installed: ${files}")
