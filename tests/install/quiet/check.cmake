# A strict consumer's build prints nothing from qorv: taken as a subdirectory and by FetchContent,
# with every warning a careful consumer turns on applied to qorv's sources too, configuring and
# building give no warning, no note and no error.
# -DPROJECT=<quiet/> -DWORK=<dir> -DQORV_SOURCE_DIR=... -DEXAMPLES=... -DGENERATOR=... -DCXX=...
set(strict "-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Wold-style-cast")
foreach(how subdirectory fetch-content)
  set(build ${WORK}/${how})
  set(source -DQORV_SOURCE_DIR=${QORV_SOURCE_DIR})
  if(how STREQUAL "fetch-content")
    set(source -DFETCHCONTENT_SOURCE_DIR_QORV=${QORV_SOURCE_DIR})
  endif()
  file(REMOVE_RECURSE ${build})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${PROJECT} -B ${build} -G ${GENERATOR}
                          -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release
                          -DCMAKE_CXX_FLAGS=${strict} -DHOW=${how} -DEXAMPLES=${EXAMPLES}
                          ${source}
                  OUTPUT_VARIABLE configured ERROR_VARIABLE configured COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build}
                  RESULT_VARIABLE status OUTPUT_VARIABLE built ERROR_VARIABLE built)
  if(NOT status EQUAL 0 OR configured MATCHES "CMake (Warning|Error)"
     OR built MATCHES "warning|note:|error")
    message(FATAL_ERROR "qorv as a consumer's ${how}:\n${configured}\n${built}")
  endif()
endforeach()
message(STATUS "nothing printed from qorv's headers or sources")
