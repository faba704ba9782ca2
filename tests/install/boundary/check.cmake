# What a subdirectory user can include: the public header compiles, and no header of qorv's other
# folders nor a private one beside the library's sources is reachable. A public header gives only
# what it promises: the engines' header does not bring the procedures with it.
# -DPROJECT=<boundary/> -DWORK=<build tree> -DQORV_SOURCE_DIR=... -DGENERATOR=... -DCXX=...
set(public qorv/engines.h)
set(private driver/print_stream.h print_stream.h library/exact_divide.h exact_divide.h
            buffered_procedure.h engine_fields.h engine_list.h ran3_sequence.h qorv/exact_divide.h
            tests/support/probe.h support/probe.h probe.h analysis/seeds.h seeds.h stream_blocks.h)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${PROJECT} -B ${WORK} -G ${GENERATOR}
                        -DCMAKE_CXX_COMPILER=${CXX} -DQORV_SOURCE_DIR=${QORV_SOURCE_DIR}
                        "-DHEADERS=${public};${private}"
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
function(build header result)
  string(MAKE_C_IDENTIFIER ${header} target)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --target ${target}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  set(${result} ${status} PARENT_SCOPE)
endfunction()
build(${public} status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a subdirectory user cannot include ${public}")
endif()
foreach(header IN LISTS private)
  build(${header} status)
  if(status EQUAL 0)
    message(FATAL_ERROR "a subdirectory user can include ${header}")
  endif()
endforeach()
build(qorv/library.h_calls_RAN1 status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a program that includes <qorv/library.h> cannot call RAN1")
endif()
build(qorv/engines.h_calls_RAN1 status)
if(status EQUAL 0)
  message(FATAL_ERROR "<qorv/engines.h> alone declares RAN1")
endif()
message(STATUS "only <qorv/...> is reachable, and <qorv/engines.h> does not declare RAN1")
