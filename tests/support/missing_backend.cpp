// The define is set on this file alone, so that switching it rebuilds one file.
#include "tests/support/missing_backend.h"

namespace test_support {

bool backendsRequired() {
    return TANDRELLE_REQUIRE_BACKENDS_VALUE != 0;
}

}  // namespace test_support
