# qorv_test_per_vector_unit(<name> COMMAND <command>... [ENVIRONMENT <VAR=value>...]
#                           [WORKING_DIRECTORY <dir>] [LABELS <label>...])
# Registers, when ctest runs, one test <name>/unit:<unit> for each vector unit this process may run,
# as vector_unit_probe lists them (so under the QORV_VECTOR_UNIT_MAX ctest runs with), each running
# <command> with QORV_VECTOR_UNIT=<unit>, and with <unit> in a word of the command replaced by the
# unit's name: every value the engines' bulk code makes is then checked by each unit's code, on the
# machine that tests, and a unit it lacks is not a test at all, not one skipped. Each run has a
# temporary directory of its own (TEST_TMPDIR, TMPDIR), so that runs at once never share a file.
function(qorv_test_per_vector_unit name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "WORKING_DIRECTORY" "COMMAND;ENVIRONMENT;LABELS")
  if(NOT arg_WORKING_DIRECTORY)
    set(arg_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set(command "")
  foreach(word IN LISTS arg_COMMAND)
    if(word MATCHES "<unit>")
      string(REPLACE "<unit>" "\${unit}" word "${word}")
      string(APPEND command " \"${word}\"")
    else()
      string(APPEND command " [==[${word}]==]")
    endif()
  endforeach()
  set(temporary "${CMAKE_CURRENT_BINARY_DIR}/${name}_unit_\${unit}")
  set(environment "QORV_VECTOR_UNIT=\${unit};TEST_TMPDIR=${temporary};TMPDIR=${temporary}")
  foreach(variable IN LISTS arg_ENVIRONMENT)
    string(APPEND environment ";${variable}")
  endforeach()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_per_vector_unit.cmake)
  file(GENERATE OUTPUT ${script} CONTENT "\
execute_process(COMMAND [==[$<TARGET_FILE:vector_unit_probe>]==] RESULT_VARIABLE status
                OUTPUT_VARIABLE units OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0 OR units STREQUAL \"\")
  add_test([==[${name}/units_NOT_FOUND]==] [==[${name}/units_NOT_FOUND]==])
  return()
endif()
string(REPLACE \"\\n\" \";\" units \"\${units}\")
foreach(unit IN LISTS units)
  file(MAKE_DIRECTORY \"${temporary}\")
  add_test(\"${name}/unit:\${unit}\"${command})
  set_tests_properties(\"${name}/unit:\${unit}\" PROPERTIES
    ENVIRONMENT \"${environment}\"
    WORKING_DIRECTORY [==[${arg_WORKING_DIRECTORY}]==]
    LABELS [==[units;${arg_LABELS}]==])
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
