// The display-mode switcher's fixed answers.
#include "game/display/display_wrapper.h"

// Answers display-mode requests with constants: dw_switchMode reports success for any arguments,
// and dw_currentMode does not consult the fields that dw_init zeroes.
DisplayWrapper DisplayWrapper::dwrapper;

DisplayWrapper::~DisplayWrapper() {
    delete[] buffer;
}

void DisplayWrapper::dw_init(bool, int, int) {
    width = 0;
    height = 0;
    depth = 0;
}

bool DisplayWrapper::dw_switchMode(int, int, int, bool) {
    return true;
}

void DisplayWrapper::dw_restoreMode() {}

DisplayMode DisplayWrapper::dw_currentMode() const {
    return DisplayMode{1024, 768, 32};
}
