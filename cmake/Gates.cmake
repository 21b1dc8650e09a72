# The build's gates. Warnings fail the build in every preset (third-party and system headers are
# included as system headers, so only our own code answers for its warnings).
option(TANDRELLE_WARNINGS_AS_ERRORS "Fail the build on any compiler warning" ON)
if(TANDRELLE_WARNINGS_AS_ERRORS)
    set(TANDRELLE_WERROR -Werror)
else()
    set(TANDRELLE_WERROR)
endif()
add_compile_options(-Wall -Wextra ${TANDRELLE_WERROR})

# A backend or test tool the machine lacks leaves its tests out of the build, which a developer
# may want but CI must not: a run without them would pass with nothing said. Under CI (CI=true in
# the environment, as CI services set it) or with TANDRELLE_REQUIRE_BACKENDS on, it stops the
# configure instead.
option(TANDRELLE_REQUIRE_BACKENDS
    "Fail the configure when a backend or test tool is missing instead of leaving its tests out"
    OFF)
if("$ENV{CI}")
    set(TANDRELLE_REQUIRE_BACKENDS ON)
endif()

# tandrelle_missing(what needs): says that `what` is left out for want of `needs`, or stops when
# backends are required.
function(tandrelle_missing what needs)
    if(TANDRELLE_REQUIRE_BACKENDS)
        message(FATAL_ERROR "Missing: ${needs}, which ${what} needs. Every backend and test tool "
            "is required here (CI=true or TANDRELLE_REQUIRE_BACKENDS=ON); bash scripts/setup "
            "installs them.")
    endif()
    message(STATUS "Leaving out ${what}: it needs ${needs}")
endfunction()

# tandrelle_skip_return_code(test...): the tests' exit code 77 means "skipped: a tool is missing"
# where backends are not required; where they are, it fails the test like any other code.
function(tandrelle_skip_return_code)
    if(NOT TANDRELLE_REQUIRE_BACKENDS)
        set_tests_properties(${ARGN} PROPERTIES SKIP_RETURN_CODE 77)
    endif()
endfunction()

# tandrelle_test_tools(what program...): the programs a test runs, which it skips (exit code 77)
# without; where backends are required, each is looked for now and a missing one stops the
# configure.
function(tandrelle_test_tools what)
    if(NOT TANDRELLE_REQUIRE_BACKENDS)
        return()
    endif()
    foreach(program IN LISTS ARGN)
        find_program(TANDRELLE_TOOL_${program} ${program})
        if(NOT TANDRELLE_TOOL_${program})
            tandrelle_missing("${what}" "${program}")
        endif()
    endforeach()
endfunction()
