# The Fortran program's moments section is the golden report's, line for line.
# -DPROGRAM=<moments_report> -DREPORT=<golden report>
execute_process(COMMAND ${PROGRAM} OUTPUT_VARIABLE printed COMMAND_ERROR_IS_FATAL ANY)
file(READ ${REPORT} report)
string(REGEX MATCH "Testing MOMENT\n[^\n]*\n[^\n]*\n[^\n]*\n[^\n]*\n[^\n]*\n[^\n]*\n[^\n]*\n"
       section "${report}")
if(section STREQUAL "" OR NOT printed STREQUAL section)
  message(FATAL_ERROR "printed:\n${printed}\nthe report's section:\n${section}")
endif()
