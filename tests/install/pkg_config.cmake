# A program compiled and linked with nothing but pkg-config's flags, then run. A shared library in
# a prefix the loader does not search is found through an rpath to pkg-config's libdir, as a user
# of such a prefix links.
# -DPREFIX=<install prefix> -DWORK=<scratch directory> -DCXX=<compiler> -DSOURCE=<program>
find_program(pkg_config pkg-config REQUIRED)
file(GLOB_RECURSE pc_file ${PREFIX}/*/qorv.pc)
get_filename_component(pc_dir "${pc_file}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
execute_process(COMMAND ${pkg_config} --cflags --libs qorv OUTPUT_VARIABLE flags
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${pkg_config} --variable=libdir qorv OUTPUT_VARIABLE libdir
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(flags UNIX_COMMAND "${flags}")
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CXX} -std=c++20 ${SOURCE} ${flags} -Wl,-rpath,${libdir}
                        -o ${WORK}/example COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${WORK}/example COMMAND_ERROR_IS_FATAL ANY)
