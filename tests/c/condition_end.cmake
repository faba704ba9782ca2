# The default handler ends a C program at the condition: status 2 and the condition's line for a
# condition, status 3 and an error line for a caller's error; what the program wrote before is
# kept, nothing after.
# -DPROGRAM=<condition_program>
foreach(case "ran3;2;c_condition_program: FIXEDOVERFLOW condition raised: fixed overflow: "
             "fmoment;3;c_condition_program: error: FMOMENT: negative extent")
  list(GET case 0 mode)
  list(GET case 1 expected_status)
  list(GET case 2 expected_line)
  execute_process(COMMAND ${PROGRAM} ${mode} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status OR NOT out STREQUAL "before\n")
    message(FATAL_ERROR "${mode}: status ${status}, output \"${out}\"")
  endif()
  string(FIND "${err}" "${expected_line}" at)
  string(REGEX MATCHALL "\n" lines "${err}")
  list(LENGTH lines count)
  if(NOT at EQUAL 0 OR NOT count EQUAL 1)
    message(FATAL_ERROR "${mode}: standard error is not the one line expected: \"${err}\"")
  endif()
endforeach()
