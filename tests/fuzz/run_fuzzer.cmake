# Runs a fuzzer for SECONDS seconds over a fresh copy of its seed corpus; a crash, leak, sanitizer
# report or an allocation above the limit fails the test.
file(REMOVE_RECURSE ${WORK})
file(COPY ${SEEDS}/ DESTINATION ${WORK})
execute_process(
    COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
            -malloc_limit_mb=256 -print_final_stats=1 ${WORK}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "fuzzer ${FUZZER} failed (exit ${result})")
endif()
