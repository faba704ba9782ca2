# The shared library is versioned, libqorv.so -> libqorv.so.SOVERSION -> libqorv.so.VERSION, and the
# installed program finds it from its own place: it still runs when the whole tree is moved.
# -DPREFIX=<install prefix> -DWORK=<where to move it> -DLIBDIR=<lib> -DVERSION=... -DSOVERSION=...
set(lib ${PREFIX}/${LIBDIR})
foreach(link libqorv.so libqorv.so.${SOVERSION})
  if(NOT IS_SYMLINK ${lib}/${link})
    message(FATAL_ERROR "${lib}/${link} is not a link to the versioned library")
  endif()
endforeach()
file(READ_SYMLINK ${lib}/libqorv.so.${SOVERSION} real)
if(NOT real STREQUAL "libqorv.so.${VERSION}" OR NOT EXISTS ${lib}/${real})
  message(FATAL_ERROR "libqorv.so.${SOVERSION} points to ${real}, not libqorv.so.${VERSION}")
endif()
file(REMOVE_RECURSE ${WORK})
file(COPY ${PREFIX}/ DESTINATION ${WORK})
execute_process(COMMAND ${WORK}/bin/qorv-test OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "versioned, and the moved install tree runs")
