# Configures the tree as a fuzz build (clang, QUILL_FUZZ) in WORK and builds one plain
# tool there: the instrumentation every library is compiled with must link into the
# tree's ordinary programs too, not only into the fuzz targets.
#   cmake -DSOURCE=... -DWORK=... -DCLANG=... -DCLANGXX=... -P check_fuzz_build.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -DCMAKE_C_COMPILER=${CLANG}
                        -DCMAKE_CXX_COMPILER=${CLANGXX} -DQUILL_FUZZ=ON -DQUILL_BENCH=OFF
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring the fuzz build failed:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --target make_console_font
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the fuzz build cannot link a plain tool:\n${out}")
endif()
