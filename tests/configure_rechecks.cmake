# A build tree first configured on a machine that lacks things, then again once it has them: what
# AUTO looks for is looked for again, and each message of a thing missing reads as one line.
# -DSOURCE=<source tree> -DWORK=<scratch directory> -DC=<C compiler> -DCXX=<C++ compiler>
# -DMAKE=<build program> -DPKG_CONFIG=<pkg-config, or empty>
set(tree ${WORK}/tree)
file(REMOVE_RECURSE ${tree})
# Fails the test unless the configure that left status and output passed.
function(expect_configured status output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "configure failed (${status}):\n${output}")
  endif()
endfunction()

# Lacking: no program on the path (python3, MPI's compiler wrapper), FC naming no Fortran
# compiler, and a pkg-config that knows no package.
string(REPLACE ":" ";" path "$ENV{PATH};/usr/local/bin;/usr/bin;/bin")
execute_process(COMMAND ${CMAKE_COMMAND} -E env FC=/nonexistent/gfortran PKG_CONFIG=${PKG_CONFIG}
                        PKG_CONFIG_LIBDIR=/nonexistent
                        ${CMAKE_COMMAND} --preset default -B ${tree}
                        "-DCMAKE_IGNORE_PATH=${path}"
                        -DCMAKE_C_COMPILER=${C} -DCMAKE_CXX_COMPILER=${CXX}
                        -DCMAKE_MAKE_PROGRAM=${MAKE}
                WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE status OUTPUT_VARIABLE bare
                ERROR_VARIABLE bare)
expect_configured("${status}" "${bare}")
if(NOT bare MATCHES "No Fortran compiler found")
  message(FATAL_ERROR "FC named no compiler, yet one was found:\n${bare}")
endif()
string(REGEX MATCH "[^\n]*the Python module is not built[^\n]*" python_line "${bare}")
if(NOT python_line MATCHES "^-- python3 not found \\(Debian: apt-get install python3 [^;]*\\)")
  message(FATAL_ERROR "the message without python3 reads:\n${python_line}\n\n${bare}")
endif()
if(bare MATCHES "Package '")
  message(FATAL_ERROR "pkg-config's complaint shows through:\n${bare}")
endif()

# Everything this machine has, in the same tree.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${tree} -UCMAKE_IGNORE_PATH
                RESULT_VARIABLE status OUTPUT_VARIABLE again ERROR_VARIABLE again)
expect_configured("${status}" "${again}")
find_program(fortran NAMES gfortran NO_CACHE)
if(fortran AND again MATCHES "No Fortran compiler found")
  message(FATAL_ERROR "${fortran} is installed, yet the cache has no Fortran compiler:\n${again}")
endif()
