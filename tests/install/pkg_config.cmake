# A program compiled and linked with nothing but pkg-config's flags, then run. A shared library in
# a prefix the loader does not search is found through an rpath to pkg-config's libdir, as a user
# of such a prefix links.
# A C program asks for the static flags, as a C program linking a static libqorv must.
# -DPREFIX=<install prefix> -DWORK=<scratch directory> -DCOMPILER=<compiler> -DSOURCE=<program>
# -DSTANDARD=<the compiler's language option, such as -std=c++20>
find_program(pkg_config pkg-config REQUIRED)
file(GLOB_RECURSE pc_file ${PREFIX}/*/qorv.pc)
get_filename_component(pc_dir "${pc_file}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
set(static "")
if(SOURCE MATCHES "[.]c$")
  set(static --static)
endif()
execute_process(COMMAND ${pkg_config} ${static} --cflags --libs qorv OUTPUT_VARIABLE flags
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${pkg_config} --variable=libdir qorv OUTPUT_VARIABLE libdir
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(flags UNIX_COMMAND "${flags}")
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${COMPILER} ${STANDARD} ${SOURCE} ${flags} -Wl,-rpath,${libdir}
                        -o ${WORK}/example COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${WORK}/example COMMAND_ERROR_IS_FATAL ANY)
