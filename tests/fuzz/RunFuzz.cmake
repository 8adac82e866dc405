# cmake -DFUZZER=... -DCORPUS=... -DWORK=... -DOPTIONS=... -P RunFuzz.cmake
#
# Runs a fuzz target over its committed corpus. libFuzzer writes the inputs it finds
# into its first corpus folder, so that is an emptied folder of the build tree
# and the committed inputs stay as they are. Crash inputs land in WORK too.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/new)
execute_process(
    COMMAND ${FUZZER} ${OPTIONS} -artifact_prefix=${WORK}/ ${WORK}/new ${CORPUS}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); the input is in ${WORK}")
endif()
