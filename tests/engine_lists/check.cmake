# Fails unless the C++ engine list names the engines that the C header declares handles and
# descriptors for, that the Fortran module extends qorv_engine with and, where the Python module is
# built, that it exports as classes: an engine added to one interface and missed in another is
# caught here.
# cmake -DNAMES=<engine_names> -DC_HEADER=<qorv.h> -DFORTRAN_MODULE=<qorv.f90>
#       [-DPYTHON=<interpreter> -DPYTHON_PATH=<the module's parent directory>
#        -DPYTHON_PRELOAD=<a sanitized module's runtimes>] -P check.cmake

# Each list lower-cased and sorted: C and Fortran spell the engines in lower case.
function(normalise out)
  set(names ${ARGN})
  list(TRANSFORM names TOLOWER)
  list(SORT names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${NAMES} OUTPUT_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NAMES} failed: ${status}")
endif()
string(REGEX MATCHALL "[^\n]+" cxx "${output}")
normalise(cxx ${cxx})

file(STRINGS ${C_HEADER} lines REGEX "^typedef struct qorv_[a-z0-9]+_engine ")
list(TRANSFORM lines REPLACE "^typedef struct qorv_([a-z0-9]+)_engine .*" "\\1")
normalise(c ${lines})
set(lists c)

# Each engine's descriptor, beside its handle: an engine given functions but no descriptor, which
# code written for every engine would then miss, is caught too.
file(STRINGS ${C_HEADER} lines REGEX "^QORV_API const qorv_engine_type\\* qorv_[a-z0-9]+_type\\(void\\);")
list(TRANSFORM lines REPLACE ".* qorv_([a-z0-9]+)_type\\(void\\);.*" "\\1")
normalise(c_descriptors ${lines})
list(APPEND lists c_descriptors)

file(STRINGS ${FORTRAN_MODULE} lines REGEX "^ *type, *extends\\(qorv_engine\\) *:: *[a-z0-9]+_engine")
list(TRANSFORM lines REPLACE ".*:: *([a-z0-9]+)_engine.*" "\\1")
normalise(fortran ${lines})
list(APPEND lists fortran)

if(PYTHON)
  # The classes among the names the package exports that are engines: they can discard.
  set(engines [=[
import qorv
for name in qorv.__all__:
    value = getattr(qorv, name)
    if isinstance(value, type) and hasattr(value, "discard"):
        print(name)
]=])
  set(environment PYTHONPATH=${PYTHON_PATH})
  if(PYTHON_PRELOAD)
    list(APPEND environment "LD_PRELOAD=${PYTHON_PRELOAD}" ASAN_OPTIONS=detect_leaks=0)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${PYTHON} -c "${engines}"
                  OUTPUT_VARIABLE output RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the Python module's engines could not be listed: ${status}")
  endif()
  string(REGEX MATCHALL "[^\n]+" python "${output}")
  normalise(python ${python})
  list(APPEND lists python)
endif()

if(NOT cxx)
  message(FATAL_ERROR "the C++ engine list is empty")
endif()
set(disagree "")
foreach(language IN LISTS lists)
  if(NOT "${${language}}" STREQUAL "${cxx}")
    string(APPEND disagree "\n  ${language}: ${${language}}")
  endif()
endforeach()
if(disagree)
  message(FATAL_ERROR "the engine lists disagree with C++'s ${cxx}:${disagree}")
endif()
message(STATUS "C++, ${lists}: ${cxx}")
