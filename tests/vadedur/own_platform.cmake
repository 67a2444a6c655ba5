# The Windows program links its own platform: none of the DOS machine's stand-ins, its
# video BIOS or MikMod is in it. Run with -DNM=... -DPROGRAM=...
execute_process(COMMAND ${NM} -C ${PROGRAM} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${PROGRAM}")
endif()
string(REGEX MATCHALL "[^\n]*(dos::|vbe_|MikMod_)[^\n]*" found "${symbols}")
if(found)
  list(JOIN found "\n" lines)
  message(FATAL_ERROR "${PROGRAM} holds DOS platform symbols:\n${lines}")
endif()
