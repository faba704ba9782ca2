# A program that meets a condition, or a caller's error, with the default handling in place ends
# there: the given status, one line on standard error that begins as given, and on standard output
# what it wrote before ("before\n"), nothing after.
# -DPROGRAM=<program> -DMODE=<its argument> -DSTATUS=<exit status> -DLINE=<the line's beginning>
execute_process(COMMAND ${PROGRAM} ${MODE} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT status STREQUAL STATUS OR NOT out STREQUAL "before\n")
  message(FATAL_ERROR "${MODE}: status ${status}, output \"${out}\"")
endif()
string(FIND "${err}" "${LINE}" at)
string(REGEX MATCHALL "\n" lines "${err}")
list(LENGTH lines count)
if(NOT at EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "${MODE}: standard error is not the one line expected: \"${err}\"")
endif()
