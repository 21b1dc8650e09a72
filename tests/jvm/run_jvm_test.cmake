# Runs one JVM bridge test: java -Xcheck:jni on the launcher with the given jar and class, then
# fails unless java exited 0, every EXPECT text appears in its output and no FORBID text does.
# Script mode: cmake -DJAVA=... -DLIBRARY=... -DPROBE=... -DCLASSPATH=... -DJAR=... -DCLASS=...
#                    [-DPRELOAD=...] [-DEXPECT=a;b] [-DFORBID=c;d] -P run_jvm_test.cmake
set(command ${JAVA} -Xcheck:jni
    "-Dtandrelle.library=${LIBRARY}" "-Dtandrelle.probe=${PROBE}"
    -cp "${CLASSPATH}" tandrelle.jvmtest.Launcher "${JAR}" "${CLASS}")
if(PRELOAD)
    set(command ${CMAKE_COMMAND} -E env "LD_PRELOAD=${PRELOAD}" "ASAN_OPTIONS=detect_leaks=0"
        ${command})
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE result
    OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "java exited with ${result}")
endif()
foreach(text IN LISTS EXPECT)
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "missing from the output: ${text}")
    endif()
endforeach()
foreach(text IN LISTS FORBID)
    string(FIND "${output}" "${text}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "found in the output: ${text}")
    endif()
endforeach()
