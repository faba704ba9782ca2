# GoogleTest for the tests: the installed package, or, with QORV_GOOGLETEST_SOURCE naming a source
# tree (Debian's googletest package has one in /usr/src/googletest), built here with this build's
# compiler and flags. An installed GoogleTest is built against one standard library; a build with
# another (libc++, say) needs its own. Sets GTest_FOUND and the targets GTest::gtest and
# GTest::gtest_main either way.
set(QORV_GOOGLETEST_SOURCE "" CACHE PATH "A GoogleTest source tree to build the tests with")
if(QORV_GOOGLETEST_SOURCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${QORV_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Recent sources name them so themselves.
  foreach(target gtest gtest_main)
    if(NOT TARGET GTest::${target})
      add_library(GTest::${target} ALIAS ${target})
    endif()
  endforeach()
  set(GTest_FOUND TRUE)
else()
  find_package(GTest 1.10 QUIET)
endif()
