# One public header alone in a consumer's translation unit, compiled by CXX with what a strict
# consumer turns on: under C++20 it must compile with no diagnostic at all (not even a note);
# under C++17 it must stop at its first line, and only there, with a message naming C++20.
#   cmake -DCXX=... -DHEADER=qorv/engines.h -DINCLUDE=<include dirs, comma-separated> -DWORK=<dir>
#         -DSTANDARD=20|17 -P compile_header.cmake
if(NOT CXX)
  message("skipped: no second compiler (clang++-14 or g++) was found")
  return()
endif()
string(MAKE_C_IDENTIFIER "${HEADER}" stem)
set(source ${WORK}/${stem}.cpp)
file(WRITE ${source} "#include <${HEADER}>\n")
string(REPLACE "," ";" include_options "${INCLUDE}")
list(TRANSFORM include_options PREPEND -I)
execute_process(COMMAND ${CXX} -std=c++${STANDARD} -fsyntax-only -Wall -Wextra -Wpedantic
                        -Wconversion -Wsign-conversion -Wshadow -Wold-style-cast -Werror
                        ${include_options} ${source}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(STANDARD EQUAL 20)
  if(NOT status EQUAL 0 OR NOT output STREQUAL "")
    message(FATAL_ERROR "<${HEADER}> in a strict consumer (${CXX}):\n${output}")
  endif()
  return()
endif()
# Every error must come from the one check, and the check must say what is needed.
string(REGEX MATCHALL "[^\n]*error:[^\n]*" errors "${output}")
set(named FALSE)
foreach(line IN LISTS errors)
  if(NOT line MATCHES "qorv/detail/cxx20\\.h:")
    message(FATAL_ERROR "<${HEADER}> under C++${STANDARD} (${CXX}) errs past its check:\n${output}")
  endif()
  if(line MATCHES "C\\+\\+20")
    set(named TRUE)
  endif()
endforeach()
if(status EQUAL 0 OR NOT named)
  message(FATAL_ERROR "<${HEADER}> under C++${STANDARD} (${CXX}) does not stop naming C++20:\n"
                      "${output}")
endif()
