# Runs the scene file fuzzer for 20 seconds over a fresh copy of the seed corpus; a crash, leak or
# sanitizer report fails the test.
file(REMOVE_RECURSE ${WORK})
file(COPY ${SEEDS}/ DESTINATION ${WORK})
execute_process(
    COMMAND ${FUZZER} -max_total_time=20 -timeout=10 -rss_limit_mb=1024 -print_final_stats=1
            ${WORK}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "scene file fuzzer failed (exit ${result})")
endif()
