// The display-mode switcher. The game runs in the engine's one window, so every mode operation
// gives a fixed answer; the record exists so the game's start-up and shut-down read as one flow.
#pragma once

struct DisplayMode {
    int width = 0;
    int height = 0;
    int depth = 0;
};

class DisplayWrapper {
  public:
    static DisplayWrapper dwrapper;

    int width = 0;
    int height = 0;
    int depth = 0;
    unsigned char* buffer = nullptr;  // owned; released by the destructor when set
    int pitch = 0;
    int flags = 0;

    DisplayWrapper() = default;
    DisplayWrapper(const DisplayWrapper&) = delete;
    DisplayWrapper& operator=(const DisplayWrapper&) = delete;
    ~DisplayWrapper();

    // Resets width, height and depth to 0; the arguments are not used.
    void dw_init(bool fullScreen, int width, int height);
    // Always succeeds without changing anything.
    bool dw_switchMode(int width, int height, int depth, bool fullScreen);
    void dw_restoreMode();
    // The one mode the engine window offers: 1024 x 768 x 32.
    DisplayMode dw_currentMode() const;
};
