// The current menu backdrop.
#include "game/ui/menu_backdrop.h"

namespace {

// Holds one shared backdrop pointer, null until setCurrent stores one; nothing here deletes it.
MenuBackdrop* currentBackdrop = nullptr;

}  // namespace

MenuBackdrop* MenuBackdrop::current() {
    return currentBackdrop;
}

void MenuBackdrop::setCurrent(MenuBackdrop* backdrop) {
    currentBackdrop = backdrop;
}
