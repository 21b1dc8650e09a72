// Background and foreground for the desktop window.
#include "engine/platform/glfw/minimise_state.h"

namespace engine {

void MinimiseState::changed(bool minimised, double now) {
    // A repeated report stops here, so the application's background and foreground calls
    // alternate.
    if (minimised == minimised_) {
        return;
    }
    minimised_ = minimised;
    if (minimised) {
        // Ended before the application is told, so enteredBackground runs with no touch held.
        input_.releaseTouch();
    } else {
        clock_.resume(now);
    }
    if (app_ != nullptr) {
        if (minimised) {
            app_->enteredBackground();
        } else {
            app_->enteredForeground();
        }
    }
}

}  // namespace engine
