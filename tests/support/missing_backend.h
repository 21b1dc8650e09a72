// A test that needs a backend the machine lacks (a GL context, say) is skipped on a developer's
// machine, and fails in a build that requires every backend (CI), which must not pass without it.
#pragma once

#include <gtest/gtest.h>

namespace test_support {

// Whether the build was configured to require every backend (TANDRELLE_REQUIRE_BACKENDS).
bool backendsRequired();

}  // namespace test_support

// Ends the test: skipped with the message, or failed with it where backends are required. A test
// that has already failed is failed again, not skipped: GoogleTest would run the body of a skipped
// test with a failure, without the backend it needs.
#define SKIP_OR_FAIL_WITHOUT_BACKEND(message)                                    \
    do {                                                                         \
        if (test_support::backendsRequired() || ::testing::Test::HasFailure()) { \
            GTEST_FAIL() << message;                                             \
        }                                                                        \
        GTEST_SKIP() << message;                                                 \
    } while (false)
