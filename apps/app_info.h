// What every program of the game tells the engine about it: the title of the window and of the
// page, and the name its saved progress goes by (the store's header line, the web page's
// localStorage item "tandrelle.store", the desktop's folder ~/.local/share/tandrelle). Saved
// progress is found by these names, so they stay as they are.
#pragma once

#include "engine/core/app_info.h"

inline engine::AppInfo tandrelleAppInfo() {
    return {"Tandrelle", "tandrelle"};
}
