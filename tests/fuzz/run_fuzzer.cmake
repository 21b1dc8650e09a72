# Runs a fuzzer for SECONDS seconds over a fresh copy of its seed corpus; a crash, leak, sanitizer
# report, an allocation above the limit or an input that runs longer than the timeout fails the
# test, and the input is kept in WORK-findings. Standard error of the code under test is dropped;
# the fuzzer's own report stays.
set(timeout_seconds 10)
file(REMOVE_RECURSE ${WORK} ${WORK}-findings)
file(COPY ${SEEDS}/ DESTINATION ${WORK})
file(MAKE_DIRECTORY ${WORK}-findings)
execute_process(
    COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=${timeout_seconds}
            -report_slow_units=${timeout_seconds} -rss_limit_mb=2048
            -malloc_limit_mb=256 -close_fd_mask=2 -print_final_stats=1
            -artifact_prefix=${WORK}-findings/ ${WORK}
    RESULT_VARIABLE result)
# An input that finished but took longer than the timeout is kept as a slow unit.
file(GLOB timeouts ${WORK}-findings/timeout-* ${WORK}-findings/slow-unit-*)
file(GLOB findings ${WORK}-findings/*)
if(timeouts)
    message(FATAL_ERROR
        "fuzzer ${FUZZER}: an input ran longer than ${timeout_seconds} s: ${timeouts}")
elseif(findings)
    message(FATAL_ERROR "fuzzer ${FUZZER} failed (exit ${result}): ${findings}")
elseif(NOT result EQUAL 0)
    message(FATAL_ERROR "fuzzer ${FUZZER} failed (exit ${result})")
endif()
