// What an application tells the engine about itself at start-up: the engine names no product of
// its own, so the window's title and the names of what it saves come from here.
#pragma once

#include <string>

namespace engine {

struct AppInfo {
    std::string title;  // the view's (and the window's or page's) title
    // Short name of the application: the store's first line names it, and the web page's store
    // is the localStorage item "<name>.store".
    std::string name;
};

}  // namespace engine
