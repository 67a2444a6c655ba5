# Runs TOOL into a fresh WORK folder in which FILE is a link to /dev/full, where every
# write fails for want of space: the tool must fail and name the file it could not write.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(CREATE_LINK /dev/full ${WORK}/${FILE} SYMBOLIC)
execute_process(COMMAND ${TOOL} ${WORK} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "${FILE} could not be written, yet the tool reported success")
endif()
string(FIND "${err}" "${FILE}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the tool failed (${rc}) without naming ${FILE}: ${err}")
endif()
