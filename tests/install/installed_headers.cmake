# The installed include tree holds exactly the published one: the public headers and detail/.
# -DPUBLISHED=<library/include> -DINSTALLED=<prefix/include>
foreach(tree PUBLISHED INSTALLED)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${${tree}} ${${tree}}/*)
  list(SORT files)
  set(${tree}_files "${files}")
endforeach()
if(NOT PUBLISHED_files STREQUAL INSTALLED_files)
  message(FATAL_ERROR "the installed include tree is not library/include:\n"
                      "published: ${PUBLISHED_files}\ninstalled: ${INSTALLED_files}")
endif()
message(STATUS "installed headers: ${INSTALLED_files}")
