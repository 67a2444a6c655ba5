# Runs "worldprobe species 0 1" and compares its output with the golden text.
execute_process(COMMAND ${PROBE} --game-dir ${GAME} species 0 1 OUTPUT_FILE ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "worldprobe species failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${GOLDEN} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "species catalogue differs from ${GOLDEN}; see ${OUT}")
endif()
