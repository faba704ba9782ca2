# Every Markdown link of the pages became a link: Doxygen leaves one it cannot resolve (a target
# that is not among its inputs, written as a bare file name) as its literal text, "[...](...)".
#   cmake -DHTML=<the reference's html directory> -P check_links.cmake
file(GLOB pages ${HTML}/*.html)
foreach(page IN LISTS pages)
  file(STRINGS ${page} literal REGEX "\\]\\([^)]*\\)")
  if(literal)
    message(FATAL_ERROR "${page} shows a link as text:\n${literal}")
  endif()
endforeach()
