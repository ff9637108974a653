# Run as a script after a GoogleTest program is linked: lists its tests and writes a CTest file with
# one test per suite, each running that suite's tests in one process. A sanitizer build spends seconds
# starting one of our test programs (its loader and the sanitizers' registration of every global), so
# one process per test case would spend most of a test run starting processes.
#
#   cmake -D TEST_EXECUTABLE=... -D WORKING_DIR=... -D CTEST_FILE=... [-D LIST_FILTER=gtest-filter]
#         [-D EXCLUDE=gtest-patterns] [-D ENVIRONMENT=NAME=value] [-D RUN_SERIAL=TRUE]
#         [-D TIMEOUT=seconds] -P KavrinSuites.cmake
#
# LIST_FILTER picks the suites (whole suites: a pattern naming single tests of a suite picks it whole);
# EXCLUDE is left out of every suite's run.
cmake_minimum_required(VERSION 3.20)

set(_args --gtest_list_tests)
if(LIST_FILTER)
  list(APPEND _args "--gtest_filter=${LIST_FILTER}")
endif()
execute_process(
  COMMAND "${TEST_EXECUTABLE}" ${_args}
  WORKING_DIRECTORY "${WORKING_DIR}"
  TIMEOUT 120
  OUTPUT_VARIABLE _out
  ERROR_VARIABLE _err
  RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${_rc}):\n${_out}\n${_err}")
endif()

string(REPLACE ";" "\\;" _out "${_out}")
string(REPLACE "\n" ";" _lines "${_out}")
set(_script "")
foreach(_line IN LISTS _lines)
  # A suite's line starts in the first column and ends its name with a dot; a typed or parameterised
  # suite adds a comment after it.
  if(_line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
    set(_suite "${CMAKE_MATCH_1}")
    set(_filter "${_suite}.*")
    if(EXCLUDE)
      string(APPEND _filter "-${EXCLUDE}")
    endif()
    string(APPEND _script "add_test([==[${_suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${_filter}]==])\n")
    string(APPEND _script "set_tests_properties([==[${_suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==]")
    if(ENVIRONMENT)
      string(APPEND _script " ENVIRONMENT [==[${ENVIRONMENT}]==]")
    endif()
    if(RUN_SERIAL)
      string(APPEND _script " RUN_SERIAL TRUE")
    endif()
    if(TIMEOUT)
      string(APPEND _script " TIMEOUT ${TIMEOUT}")
    endif()
    string(APPEND _script ")\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${_script}")
