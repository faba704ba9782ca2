# The installed include tree holds exactly the published one: the public headers and detail/, the
# generated <qorv/version.h>; and, where the Fortran module was built, its module file in the
# compiler's own folder.
# -DPUBLISHED=<library/include> -DGENERATED=<the build's generated include>
# -DINSTALLED=<prefix/include>
# -DFORTRAN_MODULE=<the folder under qorv/, such as fortran/GNU-12.2.0; empty when not built>
foreach(tree PUBLISHED GENERATED INSTALLED)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${${tree}} ${${tree}}/*)
  list(SORT files)
  set(${tree}_files "${files}")
endforeach()
list(APPEND PUBLISHED_files ${GENERATED_files})
if(FORTRAN_MODULE)
  list(APPEND PUBLISHED_files qorv/${FORTRAN_MODULE}/qorv.mod)
endif()
list(SORT PUBLISHED_files)
if(NOT PUBLISHED_files STREQUAL INSTALLED_files)
  message(FATAL_ERROR "the installed include tree is not library/include:\n"
                      "published: ${PUBLISHED_files}\ninstalled: ${INSTALLED_files}")
endif()
message(STATUS "installed headers: ${INSTALLED_files}")
