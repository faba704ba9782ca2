# The shared library exports exactly the symbols listed in library/exports.txt, by their
# demangled names: what the public headers declare with QORV_API, and nothing private or of the
# standard library's. A change to the interface changes the list in the same commit. Each C name
# among them must be a function the installed headers declare, and a line of the Debian package's
# symbols file, which lists the C names one by one.
#   cmake -DNM=<nm> -DLIBRARY=<libqorv.so> -DEXPECTED=<exports.txt> -DINCLUDE=<installed include>
#         -DSYMBOLS=<debian/libqorvX.Y.symbols> -DWORK=<dir> -P exports.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} -D --defined-only --demangle ${LIBRARY} OUTPUT_VARIABLE table
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "[^\n]*[0-9a-f]+ [A-Za-z] ([^\n]*)" "\\1" names "${table}")
string(REPLACE ";" "\\;" names "${names}")
string(REPLACE "\n" ";" names "${names}")
list(REMOVE_ITEM names "")
list(REMOVE_DUPLICATES names)
list(SORT names)
string(REPLACE ";" "\n" exported "${names}")
string(REPLACE "\\\n" ";" exported "${exported}")
file(READ ${EXPECTED} expected)
if(NOT "${exported}\n" STREQUAL "${expected}")
  file(WRITE ${WORK}/exports.txt "${exported}\n")
  execute_process(COMMAND diff -u ${EXPECTED} ${WORK}/exports.txt)
  message(FATAL_ERROR "${LIBRARY} exports other symbols than ${EXPECTED} lists (above, + for "
                      "what it exports and the list lacks). Its list: ${WORK}/exports.txt")
endif()
file(GLOB_RECURSE headers ${INCLUDE}/*.h)
set(declarations "")
foreach(header IN LISTS headers)
  file(READ ${header} text)
  string(APPEND declarations "${text}")
endforeach()
foreach(name IN LISTS names)
  if(name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$"
     AND NOT declarations MATCHES "[^A-Za-z0-9_]${name} *\\(")
    message(FATAL_ERROR "${LIBRARY} exports ${name}, which no header under ${INCLUDE} declares")
  endif()
endforeach()
file(STRINGS ${SYMBOLS} listed REGEX "^ [A-Za-z_][A-Za-z0-9_]*@")
list(TRANSFORM listed REPLACE "^ ([^@]*)@.*" "\\1")
set(c_names "")
foreach(name IN LISTS names)
  if(name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    list(APPEND c_names ${name})
  endif()
endforeach()
list(SORT listed)
if(NOT c_names STREQUAL listed)
  message(FATAL_ERROR "${LIBRARY}'s C functions are not those ${SYMBOLS} lists:\n"
                      "exported: ${c_names}\nlisted: ${listed}")
endif()
