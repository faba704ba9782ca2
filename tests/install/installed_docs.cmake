# The installed tree carries the licence, the changelog and qorv-test's manual, and the reference
# where it was built. installed_man.cmake checks that man finds and renders the manual.
# -DPREFIX=<install prefix> -DLICENSE=<source LICENSE> -DREFERENCE=1|0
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

message(STATUS "installed: ${files}")
