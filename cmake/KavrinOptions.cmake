# Warnings, sanitizers and helpers shared by every target.
add_library(kx_options INTERFACE)
# -Wconversion: implicit conversions that may change a value (narrowing, integers to float).
target_compile_options(kx_options INTERFACE -Wall -Wextra -Wconversion -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12's optimiser reports false overlaps inside the standard library's string copies.
  target_compile_options(kx_options INTERFACE -Wno-restrict)
else()
  # Clang's -Wconversion also takes in sign changes, which GCC's leaves out for C++; its -Wall also
  # takes in -Woverloaded-virtual, which GCC 12's leaves out: the component classes overload virtual
  # names of their bases (MouseEnter of a control and of a control with its sender) by design.
  target_compile_options(kx_options INTERFACE -Wno-sign-conversion -Wno-overloaded-virtual)
endif()
target_include_directories(kx_options INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_definitions(kx_options INTERFACE KAVRIN_VERSION="${PROJECT_VERSION}.1")
# Line tables are enough for the sanitizers' and debuggers' stack traces and keep the test trees a
# fraction of the size (a full sanitizer tree took 13 GB); KAVRIN_FULL_DEBUG_INFO brings types and locals
# back for debugging. The later -g level wins over the build type's -g.
if(NOT KAVRIN_FULL_DEBUG_INFO AND CMAKE_BUILD_TYPE MATCHES "^(Debug|RelWithDebInfo)$")
  target_compile_options(kx_options INTERFACE -g1)
endif()
# Relative relocations packed: the loader reads and the process keeps a few KB of them instead of
# the 1.7 MB a program of ours has in the classic form.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" KAVRIN_HAVE_RELR)
if(KAVRIN_HAVE_RELR)
  target_link_options(kx_options INTERFACE "-Wl,-z,pack-relative-relocs")
endif()
if(KAVRIN_SANITIZE)
  target_compile_options(kx_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
  target_link_options(kx_options INTERFACE -fsanitize=address,undefined)
  # Programs at fixed addresses: a position-independent one makes the loader apply millions of
  # relocations (the sanitizers' descriptions of every global) each time a test starts.
  target_link_options(kx_options INTERFACE -no-pie)
endif()
if(KAVRIN_TSAN)
  if(KAVRIN_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer does not combine with AddressSanitizer: choose KAVRIN_TSAN or KAVRIN_SANITIZE")
  endif()
  target_compile_options(kx_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(kx_options INTERFACE -fsanitize=thread)
endif()
if(KAVRIN_FUZZ)
  # Coverage for everything linked into a fuzz target (configure with CC=clang CXX=clang++).
  target_compile_options(kx_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# kx_library(NAME DIR [DEPS ...]): a static library from every .cpp in DIR (not recursive).
function(kx_library name)
  cmake_parse_arguments(KX "" "" "DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_srcs)
    add_library(${name} STATIC ${_srcs})
    target_link_libraries(${name} PUBLIC kx_options ${KX_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE kx_options ${KX_DEPS})
  endif()
  if(KAVRIN_FUZZ)
    # Made once the folder is read, with what its other commands added (sources, links, definitions).
    # (A deferred call reads its arguments when it runs: the name goes in as a literal.)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL kx_narrow_copy [[${name}]])")
  endif()
endfunction()

# The fuzz tree's narrow builds of every library (built only for the targets that link them): the same
# sources, options and links (to the other libraries' narrow builds of the same list), with coverage only
# for the sources a list names; AddressSanitizer and UBSan stay everywhere. A target whose faults lie in a
# few sources of a large stack runs faster on them: the instrumentation of the window layer and of the
# rest of the stack is most of its time. Each list gives its own copies:
#   NAME_narrow           tests/fuzz/coverage_allowlist.txt (the mask editor)
#   NAME_narrow_docking   tests/fuzz/coverage_allowlist_docking.txt (the docking code and the ini files)
#   NAME_narrow_bars      tests/fuzz/coverage_allowlist_bars.txt (the bar unit; see below for the rest)
#   NAME_narrow_webupdate tests/fuzz/coverage_allowlist_webupdate.txt (the update engine, its dialogs'
#                         text controls; see below for the rest)
set(KX_NARROW_LISTS narrow narrow_docking narrow_bars narrow_webupdate)
set(KX_NARROW_FILE_narrow coverage_allowlist.txt)
set(KX_NARROW_FILE_narrow_docking coverage_allowlist_docking.txt)
set(KX_NARROW_FILE_narrow_bars coverage_allowlist_bars.txt)
set(KX_NARROW_FILE_narrow_webupdate coverage_allowlist_webupdate.txt)
# A list may copy only the libraries that hold its sources (KX_NARROW_ONLY_LIST) and link the others'
# copies of another list (KX_NARROW_REST_LIST) whose coverage holds what this one wants of them: the
# bar unit takes the docking list's copies, which cover the ini files it reads its layouts through and
# nothing else the bars link, so that only the bar unit itself compiles anew.
set(KX_NARROW_ONLY_narrow_bars kx_ui_bars)
set(KX_NARROW_REST_narrow_bars narrow_docking)
# The update list likewise copies only the libraries holding its sources; the others come from the docking
# list, whose runtime covers the ini files the control files are read through.
set(KX_NARROW_ONLY_narrow_webupdate kx_webupdate kx_cabinet kx_forms kx_window)
set(KX_NARROW_REST_narrow_webupdate narrow_docking)
# A list may leave functions of its sources out again (NAME_narrow_LIST gets the ignore list too). It goes
# only on the libraries that hold the list's sources: elsewhere it would change nothing but the command
# lines, and with them what the compiler cache holds.
set(KX_NARROW_IGNORE_narrow_docking coverage_ignorelist_docking.txt)
set(KX_NARROW_IGNORE_LIBS_narrow_docking kx_runtime kx_ui_docking)
set(KX_NARROW_IGNORE_narrow coverage_ignorelist.txt)
set(KX_NARROW_IGNORE_LIBS_narrow kx_ui_editors)
set(KX_NARROW_IGNORE_narrow_bars coverage_ignorelist_bars.txt)
set(KX_NARROW_IGNORE_LIBS_narrow_bars kx_ui_bars)
# The compiler cache knows a list by the command line only: its digest goes on it, so that a changed list
# compiles anew. The list goes on it by its path from the tree's folder, where the compiler runs: the cache
# takes an absolute path outside the include options for part of the command, and trees of different
# clones would then miss one another's objects.
function(kx_narrow_list_file path_var digest_var file)
  cmake_path(SET _file NORMALIZE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tests/fuzz/${file})
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_file})
  file(MD5 ${_file} _digest)
  cmake_path(RELATIVE_PATH _file BASE_DIRECTORY ${CMAKE_BINARY_DIR})
  set(${path_var} ${_file} PARENT_SCOPE)
  set(${digest_var} ${_digest} PARENT_SCOPE)
endfunction()
if(KAVRIN_FUZZ)
  foreach(_list ${KX_NARROW_LISTS})
    kx_narrow_list_file(KX_NARROW_PATH_${_list} KX_NARROW_DIGEST_${_list} ${KX_NARROW_FILE_${_list}})
    if(KX_NARROW_IGNORE_${_list})
      kx_narrow_list_file(KX_NARROW_IGNORE_PATH_${_list} KX_NARROW_IGNORE_DIGEST_${_list}
                          ${KX_NARROW_IGNORE_${_list}})
    endif()
  endforeach()
endif()
# The list whose copy of library NAME the copies of LIST link (LIST's own unless it copies only a few).
function(kx_narrow_list_of out name list)
  if(KX_NARROW_ONLY_${list} AND NOT name IN_LIST KX_NARROW_ONLY_${list})
    set(${out} ${KX_NARROW_REST_${list}} PARENT_SCOPE)
  else()
    set(${out} ${list} PARENT_SCOPE)
  endif()
endfunction()
function(kx_narrow_copy name)
  foreach(_list ${KX_NARROW_LISTS})
    kx_narrow_copy_to(${name} ${_list})
  endforeach()
endfunction()
function(kx_narrow_copy_to name list)
  if(KX_NARROW_ONLY_${list} AND NOT name IN_LIST KX_NARROW_ONLY_${list})
    return()
  endif()
  set(_copy ${name}_${list})
  get_target_property(_type ${name} TYPE)
  set(_props INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS INTERFACE_SOURCES
             INTERFACE_INCLUDE_DIRECTORIES INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS)
  if(_type STREQUAL "STATIC_LIBRARY")
    get_target_property(_srcs ${name} SOURCES)
    add_library(${_copy} STATIC EXCLUDE_FROM_ALL ${_srcs})
    target_compile_options(${_copy} PRIVATE -fsanitize-coverage-allowlist=${KX_NARROW_PATH_${list}}
                                            -DKAVRIN_COVERAGE_LIST=${KX_NARROW_DIGEST_${list}})
    if(KX_NARROW_IGNORE_PATH_${list} AND name IN_LIST KX_NARROW_IGNORE_LIBS_${list})
      target_compile_options(${_copy} PRIVATE -fsanitize-coverage-ignorelist=${KX_NARROW_IGNORE_PATH_${list}}
                                              -DKAVRIN_COVERAGE_IGNORE=${KX_NARROW_IGNORE_DIGEST_${list}})
    endif()
    list(APPEND _props LINK_LIBRARIES)
  else()
    add_library(${_copy} INTERFACE)
  endif()
  list(APPEND _props INTERFACE_LINK_LIBRARIES)
  foreach(_prop ${_props})
    get_target_property(_value ${name} ${_prop})
    if(NOT _value)
      continue()
    endif()
    if(_prop MATCHES "LINK_LIBRARIES$")
      # The other libraries by their narrow builds (kx_options, which carries the flags, stays).
      set(_items "")
      foreach(_item ${_value})
        if(_item MATCHES "^kx_[a-z0-9_]+$" AND NOT _item STREQUAL "kx_options")
          kx_narrow_list_of(_of ${_item} ${list})
          set(_item ${_item}_${_of})
        elseif(_item MATCHES "^\\$<LINK_ONLY:(kx_[a-z0-9_]+)>$" AND NOT CMAKE_MATCH_1 STREQUAL "kx_options")
          kx_narrow_list_of(_of ${CMAKE_MATCH_1} ${list})
          set(_item "$<LINK_ONLY:${CMAKE_MATCH_1}_${_of}>")
        endif()
        list(APPEND _items "${_item}")
      endforeach()
      set(_value "${_items}")
    endif()
    set_property(TARGET ${_copy} APPEND PROPERTY ${_prop} ${_value})
  endforeach()
  get_target_property(_after ${name} MANUALLY_ADDED_DEPENDENCIES)
  if(_after)
    add_dependencies(${_copy} ${_after})
  endif()
endfunction()

# kx_test(NAME [DEPS ...] [SERIAL gtest-filter] [THREADS gtest-filter]): a GoogleTest program from every
# .cpp in the folder. The tests SERIAL names run alone: they race real threads against the fake clock and
# need the machine. THREADS names a suite's tests that run a second thread: a ThreadSanitizer tree
# registers only those (labelled "threads"), the rest of the suite running in the other trees.
function(kx_test name)
  cmake_parse_arguments(KX "" "SERIAL;THREADS" "DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_link_libraries(${name} PRIVATE kx_options ${KX_DEPS} GTest::gtest GTest::gmock kx_test_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # The test's folder relative to the source root: its golden images live in golden/ there
  # (tests/support/GoldenImage.h). Only tests/support/SourceRoot.cpp knows the absolute root, so that
  # every other test object compiles the same in any clone folder and a shared compiler cache hits.
  file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE KAVRIN_TEST_FOLDER="${_folder}")
  if(KAVRIN_TSAN AND KX_THREADS)
    if(KAVRIN_TEST_PER_CASE)
      gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${KX_THREADS}"
                           PROPERTIES ENVIRONMENT "KAVRIN_TEST_BUILD=${CMAKE_BINARY_DIR}" LABELS threads)
      return()
    endif()
    # One test per suite the filter picks (whole suites).
    set(KX_SERIAL "")
    set(_threads_filter -D "LIST_FILTER=${KX_THREADS}")
  else()
    set(_threads_filter "")
  endif()
  if(KAVRIN_TEST_PER_CASE)
    if(KX_SERIAL)
      gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${KX_SERIAL}"
                           PROPERTIES ENVIRONMENT "KAVRIN_TEST_BUILD=${CMAKE_BINARY_DIR}")
      gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${KX_SERIAL}"
                           PROPERTIES ENVIRONMENT "KAVRIN_TEST_BUILD=${CMAKE_BINARY_DIR}" RUN_SERIAL TRUE)
    else()
      gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                           PROPERTIES ENVIRONMENT "KAVRIN_TEST_BUILD=${CMAKE_BINARY_DIR}")
    endif()
    return()
  endif()
  # One CTest test per suite (cmake/KavrinSuites.cmake says why), listed once the program is linked.
  set(_base ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set(_run ${CMAKE_COMMAND} -D TEST_EXECUTABLE=$<TARGET_FILE:${name}> -D WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}
           -D ENVIRONMENT=KAVRIN_TEST_BUILD=${CMAKE_BINARY_DIR} -D TIMEOUT=${KAVRIN_SUITE_TIMEOUT})
  set(_suites "")
  if(KX_SERIAL)
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${_run} -D CTEST_FILE=${_base}_suites.cmake -D "LIST_FILTER=-${KX_SERIAL}"
              -P ${PROJECT_SOURCE_DIR}/cmake/KavrinSuites.cmake
      COMMAND ${_run} -D CTEST_FILE=${_base}_serial_suites.cmake -D "LIST_FILTER=${KX_SERIAL}"
              -D RUN_SERIAL=TRUE -P ${PROJECT_SOURCE_DIR}/cmake/KavrinSuites.cmake
      BYPRODUCTS ${_base}_suites.cmake ${_base}_serial_suites.cmake VERBATIM)
    list(APPEND _suites ${_base}_suites.cmake ${_base}_serial_suites.cmake)
  else()
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${_run} -D CTEST_FILE=${_base}_suites.cmake ${_threads_filter}
              -P ${PROJECT_SOURCE_DIR}/cmake/KavrinSuites.cmake
      BYPRODUCTS ${_base}_suites.cmake VERBATIM)
    list(APPEND _suites ${_base}_suites.cmake)
  endif()
  set(_include "")
  foreach(_f ${_suites})
    string(APPEND _include "if(EXISTS \"${_f}\")\n  include(\"${_f}\")\nelse()\n  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  endforeach()
  file(WRITE ${_base}_include.cmake "${_include}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_base}_include.cmake)
endfunction()

# kx_subdirs(): add every immediate sub-folder that has a CMakeLists.txt, in name order.
function(kx_subdirs)
  file(GLOB _children CONFIGURE_DEPENDS LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_child ${_children})
    if(IS_DIRECTORY ${_child} AND EXISTS ${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endfunction()

# kx_bench(NAME [DEPS ...]): a Google Benchmark program from every .cpp in the folder (Release tree).
function(kx_bench name)
  cmake_parse_arguments(KX "" "" "DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_link_libraries(${name} PRIVATE kx_options ${KX_DEPS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# kx_fuzz(NAME SOURCE [NARROW] [COVERAGE LIST] [DEPS ...] [SEEDS DIR ...] [AFTER TARGET ...]): a fuzz
# target and its seed corpus, corpus/NAME beside the source plus any SEEDS folders (made by the AFTER
# targets). With -DKAVRIN_FUZZ=ON and clang it is a libFuzzer program in fuzz/; otherwise a replay program
# that runs every seed once, registered with CTest so that the sanitizer build goes through the corpus on
# every run.
function(kx_fuzz name source)
  # REPLAY: folders only the replay test reads (inputs too big for the fuzzer to start from).
  # NARROW: in the fuzz tree, the libraries' narrow builds (coverage of the listed sources only);
  # COVERAGE LIST: those of another list (NAME_narrow_LIST, tests/fuzz/coverage_allowlist_LIST.txt).
  cmake_parse_arguments(KX "NARROW" "COVERAGE" "DEPS;SEEDS;REPLAY;AFTER" ${ARGN})
  set(_seeds ${KX_SEEDS})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
    list(PREPEND _seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  endif()
  if(KAVRIN_FUZZ)
    set(_exe ${name})
    add_executable(${_exe} ${source})
    if(KX_COVERAGE)
      set(_deps "")
      foreach(_dep ${KX_DEPS})
        kx_narrow_list_of(_of ${_dep} narrow_${KX_COVERAGE})
        list(APPEND _deps ${_dep}_${_of})
      endforeach()
      set(KX_DEPS ${_deps})
      # The target's own source leaves out what the list's ignore list does: the standard library's
      # templates it makes would otherwise be the copies the whole program links, each string operation
      # of the uninstrumented libraries then counted too.
      if(KX_NARROW_IGNORE_PATH_narrow_${KX_COVERAGE})
        target_compile_options(${_exe} PRIVATE
                               -fsanitize-coverage-ignorelist=${KX_NARROW_IGNORE_PATH_narrow_${KX_COVERAGE}}
                               -DKAVRIN_COVERAGE_IGNORE=${KX_NARROW_IGNORE_DIGEST_narrow_${KX_COVERAGE}})
      endif()
    elseif(KX_NARROW)
      list(TRANSFORM KX_DEPS APPEND _narrow)
      # As above, for the mask editor's list.
      if(KX_NARROW_IGNORE_PATH_narrow)
        target_compile_options(${_exe} PRIVATE -fsanitize-coverage-ignorelist=${KX_NARROW_IGNORE_PATH_narrow}
                                                -DKAVRIN_COVERAGE_IGNORE=${KX_NARROW_IGNORE_DIGEST_narrow})
      endif()
    endif()
    target_compile_options(${_exe} PRIVATE -fsanitize=fuzzer)
    target_link_options(${_exe} PRIVATE -fsanitize=fuzzer)
    # What only the libFuzzer program does (FuzzAllocator.h: a target's own allocator options).
    target_compile_definitions(${_exe} PRIVATE KAVRIN_LIBFUZZER=1)
    set_target_properties(${_exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    # The seed folders, one a line, for scripts/fuzz.sh.
    string(REPLACE ";" "\n" _lines "${_seeds}")
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz/${name}.seeds "${_lines}\n")
  elseif(KAVRIN_TESTS)
    set(_exe ${name}_replay)
    add_executable(${_exe} ${source} ${CMAKE_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp)
    set_target_properties(${_exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME FuzzReplay.${name} COMMAND ${_exe} ${_seeds} ${KX_REPLAY})
  else()
    return()
  endif()
  target_link_libraries(${_exe} PRIVATE kx_options ${KX_DEPS})
  if(KX_AFTER)
    add_dependencies(${_exe} ${KX_AFTER})
  endif()
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/KavrinResources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/KavrinSkins.cmake)
