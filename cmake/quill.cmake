# Shared build settings and helpers for every folder of the project.

# Warnings are errors only where we choose the compiler (./test.sh and CI turn
# QUILL_WERROR on): a warning a newer or older compiler invents must never stop a
# player's or packager's build.
set(QUILL_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(QUILL_WERROR)
  list(APPEND QUILL_WARNINGS -Werror)
endif()

if(QUILL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Real fuzzing needs the coverage of the code under test, not only of the fuzz entry:
# every library is built with libFuzzer's instrumentation (the entries link the fuzzer).
# Every other program links the instrumentation's runtime without libFuzzer's main.
#
# What is left without coverage is listed in cmake/fuzz_coverage_ignore.txt; its hash
# goes into the flags, so that a change to it builds everything again.
#
# The files listed in cmake/fuzz_untraced_compares.txt keep their coverage but are built
# without comparison tracing (the list says why); both lists' hashes go into the flags.
if(QUILL_FUZZ)
  set(fuzz_ignore ${PROJECT_SOURCE_DIR}/cmake/fuzz_coverage_ignore.txt)
  set(fuzz_untraced ${PROJECT_SOURCE_DIR}/cmake/fuzz_untraced_compares.txt)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fuzz_ignore} ${fuzz_untraced})
  file(MD5 ${fuzz_ignore} fuzz_ignore_hash)
  file(MD5 ${fuzz_untraced} fuzz_untraced_hash)
  add_compile_options(-fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=${fuzz_ignore}
                      -DQUILL_FUZZ_COVERAGE_LIST=${fuzz_ignore_hash}${fuzz_untraced_hash})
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

# quill_library(NAME DIR [DEPS ...]): a static library from every .cpp under DIR
# (not recursing into sub-folders that hold their own CMakeLists.txt).
function(quill_library name)
  cmake_parse_arguments(Q "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  foreach(src ${srcs})
    if(src IN_LIST QUILL_FUZZ_UNTRACED)
      set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS -fno-sanitize-coverage=trace-cmp)
    endif()
  endforeach()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${QUILL_WARNINGS})
  if(Q_DEPS)
    target_link_libraries(${name} PUBLIC ${Q_DEPS})
  endif()
endfunction()

# quill_gtest(NAME SOURCES... LIBS... [PROPERTIES KEY VALUE...]): one GoogleTest binary
# registered with CTest, each test with a 300 s timeout and the properties given.
function(quill_gtest name)
  cmake_parse_arguments(Q "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${Q_SOURCES})
  target_compile_options(${name} PRIVATE ${QUILL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${Q_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
      QUILL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QUILL_GAME_DIR="${QUILL_GAME_DIR}"
      QUILL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ${Q_PROPERTIES})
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
