# Without GoogleTest, the test preset stops at configure with one line that names the package to
# install, where a green run of no tests would hide it; the default preset still configures,
# leaving the tests out. -DSOURCE=<source tree> -DWORK=<scratch directory>
foreach(preset test default)
  file(REMOVE_RECURSE ${WORK}/${preset})
  execute_process(COMMAND ${CMAKE_COMMAND} --preset ${preset} -B ${WORK}/${preset}
                          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
                  WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  set(${preset}_status ${status})
  set(${preset}_output "${output}${errors}")
endforeach()
if(test_status EQUAL 0)
  message(FATAL_ERROR "the test preset configured without GoogleTest:\n${test_output}")
endif()
if(NOT test_output MATCHES "\n  [^\n]*GoogleTest[^\n]*apt-get install libgtest-dev\n")
  message(FATAL_ERROR "the test preset's error does not name the package in one line:\n${test_output}")
endif()
if(NOT default_status EQUAL 0 OR NOT default_output MATCHES "the tests are not built")
  message(FATAL_ERROR "the default preset without GoogleTest (status ${default_status}):\n${default_output}")
endif()
