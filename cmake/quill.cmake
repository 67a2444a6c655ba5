# Shared build settings and helpers for every folder of the project.

# Warnings are errors only where we choose the compiler (./test.sh and CI turn
# QUILL_WERROR on): a warning a newer or older compiler invents must never stop a
# player's or packager's build.
set(QUILL_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(QUILL_WERROR)
  list(APPEND QUILL_WARNINGS -Werror)
endif()

set(QUILL_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
if(QUILL_SANITIZE)
  add_link_options(-fsanitize=address,undefined)
  if(NOT QUILL_FUZZ)
    add_compile_options(${QUILL_SANITIZE_FLAGS})
  endif()
endif()

# Real fuzzing needs the coverage of the code under test, not only of the fuzz entry:
# every library of the game (quill_library) and every fuzz entry is built with
# libFuzzer's instrumentation and the sanitizers (QUILL_FUZZ_FLAGS; the entries link
# the fuzzer). The rest of the tree (tests, benchmarks, the content tools, the
# programs' entries) is built too, so that clang's warnings reach all of it, but not
# instrumented for coverage; everything links the instrumentation's runtimes. With the
# sanitizers on as well (scripts/fuzz.sh, ./test.sh), the tests are built with them and
# run there: that one tree is the sanitizer run of the whole suite, on the sanitized
# libraries the fuzzers use, and no third build of the tree is needed.
#
# What is left without coverage is listed in cmake/fuzz_coverage_ignore.txt; its hash
# goes into the flags, so that a change to it builds the instrumented code again.
#
# The files listed in cmake/fuzz_untraced_compares.txt keep their coverage but are built
# without comparison tracing (the list says why); both lists' hashes go into the flags.
if(QUILL_FUZZ)
  set(fuzz_ignore ${PROJECT_SOURCE_DIR}/cmake/fuzz_coverage_ignore.txt)
  set(fuzz_untraced ${PROJECT_SOURCE_DIR}/cmake/fuzz_untraced_compares.txt)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fuzz_ignore} ${fuzz_untraced})
  file(MD5 ${fuzz_ignore} fuzz_ignore_hash)
  file(MD5 ${fuzz_untraced} fuzz_untraced_hash)
  set(QUILL_FUZZ_FLAGS -fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=${fuzz_ignore}
                       -DQUILL_FUZZ_COVERAGE_LIST=${fuzz_ignore_hash}${fuzz_untraced_hash})
  if(QUILL_SANITIZE)
    list(APPEND QUILL_FUZZ_FLAGS ${QUILL_SANITIZE_FLAGS})
  endif()
  add_link_options(-fsanitize=fuzzer-no-link)

  # The list's patterns, expanded once: QUILL_FUZZ_UNTRACED holds the files' full paths.
  file(STRINGS ${fuzz_untraced} untraced_lines REGEX "^[^#]")
  set(QUILL_FUZZ_UNTRACED)
  foreach(line ${untraced_lines})
    string(STRIP "${line}" line)
    if(line MATCHES "^!(.*)")
      file(GLOB taken_back ${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_1})
      if(taken_back)
        list(REMOVE_ITEM QUILL_FUZZ_UNTRACED ${taken_back})
      endif()
    elseif(line)
      file(GLOB matched ${PROJECT_SOURCE_DIR}/${line})
      list(APPEND QUILL_FUZZ_UNTRACED ${matched})
    endif()
  endforeach()
endif()

# The standard headers most of the game's files include, precompiled once for each
# library (and with GoogleTest's for the tests): parsing them was half or more of a
# file's compile time, at any optimisation. -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON
# builds without them.
set(QUILL_PRECOMPILED_STD_HEADERS <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring>
    <filesystem> <memory> <optional> <span> <string> <string_view> <vector>)

# quill_library(NAME DIR [DEPS ...]): a static library from every .cpp under DIR
# (not recursing into sub-folders that hold their own CMakeLists.txt).
function(quill_library name)
  cmake_parse_arguments(Q "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  if(QUILL_FUZZ)
    target_compile_options(${name} PRIVATE ${QUILL_FUZZ_FLAGS})
  endif()
  foreach(src ${srcs})
    if(src IN_LIST QUILL_FUZZ_UNTRACED)
      set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS -fno-sanitize-coverage=trace-cmp)
    endif()
  endforeach()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${QUILL_WARNINGS})
  target_precompile_headers(${name} PRIVATE ${QUILL_PRECOMPILED_STD_HEADERS})
  if(Q_DEPS)
    target_link_libraries(${name} PUBLIC ${Q_DEPS})
  endif()
endfunction()

# Test code (tests/, and the fuzz targets where they replay their corpora as tests) is
# what checks the game, not what is checked: in an optimised build it is compiled with
# light optimisation (-Og), the game's libraries and programs as the build type says.
# At -O3 the tests' own code took half of such a build's time, for nothing they check.
# In the fuzz build with the sanitizers the tests run under them (-O1, as the
# sanitizers advise); in a fuzz build without, nothing of it runs and it is compiled
# without optimisation (clang's warnings do not depend on it). tests/ and fuzz/ call
# this for their folder.
macro(quill_test_code)
  if(QUILL_FUZZ AND QUILL_SANITIZE)
    add_compile_options(-O1 ${QUILL_SANITIZE_FLAGS})
  elseif(QUILL_FUZZ)
    add_compile_options(-O0)
  elseif(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(-Og)
  endif()
endmacro()

# In the fuzz build the benchmarks only need to compile: without optimisation there.
macro(quill_unoptimised_in_fuzz_build)
  if(QUILL_FUZZ)
    add_compile_options(-O0)
  endif()
endmacro()

# The definitions every test binary is built with, into the variable named.
function(quill_test_definitions out)
  set(${out} QUILL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QUILL_GAME_DIR="${QUILL_GAME_DIR}"
      QUILL_BINARY_DIR="${CMAKE_BINARY_DIR}" PARENT_SCOPE)
endfunction()

# GoogleTest's header and the standard headers above, precompiled once for every test
# binary: parsing them was half of a test file's compile time. The test
# binaries reuse it (quill_gtest), so they must be built with the very same flags:
# tests/CMakeLists.txt makes it after setting the test code's options. A binary with
# definitions of its own passes OWN_DEFINITIONS and parses the header itself.
# (-DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without.)
function(quill_test_precompiled_header)
  add_library(quill_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_compile_options(quill_test_pch PRIVATE ${QUILL_WARNINGS})
  quill_test_definitions(definitions)
  target_compile_definitions(quill_test_pch PRIVATE ${definitions})
  target_link_libraries(quill_test_pch PRIVATE GTest::gtest)
  target_precompile_headers(quill_test_pch PRIVATE <gtest/gtest.h> ${QUILL_PRECOMPILED_STD_HEADERS})
endfunction()

# quill_gtest(NAME SOURCES... LIBS... [PROPERTIES KEY VALUE...] [SIDE_BY_SIDE]
# [OWN_DEFINITIONS]): one GoogleTest binary registered with CTest, each test with a
# 300 s timeout and the properties given. With SIDE_BY_SIDE the binary's tests are one
# CTest test named NAME (600 s), which runs them all at the same time, each in a process
# of its own (tests/support/run_side_by_side.sh): for tests that mostly wait on real
# time. OWN_DEFINITIONS: the binary gets definitions of its own (its link libraries'
# included), so it cannot use the shared precompiled header.
function(quill_gtest name)
  cmake_parse_arguments(Q "SIDE_BY_SIDE;OWN_DEFINITIONS" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${Q_SOURCES})
  target_compile_options(${name} PRIVATE ${QUILL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${Q_LIBS} GTest::gtest GTest::gtest_main)
  quill_test_definitions(definitions)
  target_compile_definitions(${name} PRIVATE ${definitions})
  if(TARGET quill_test_pch AND NOT Q_OWN_DEFINITIONS)
    target_precompile_headers(${name} REUSE_FROM quill_test_pch)
  endif()
  if(Q_SIDE_BY_SIDE)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/run_side_by_side.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 ${Q_PROPERTIES})
  else()
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ${Q_PROPERTIES})
  endif()
endfunction()

# Include every sub-folder of the current folder that has a CMakeLists.txt,
# so areas can add their own tests, tools or content without touching a shared list.
function(quill_add_subfolders)
  file(GLOB lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(l ${lists})
    get_filename_component(d ${l} DIRECTORY)
    add_subdirectory(${d})
  endforeach()
endfunction()
