// The key-value store of the web page: every entry in one localStorage item, in the store's own
// checked text form, rewritten whole on every change. Values are kept exactly, NUL bytes included:
// what a browser string cannot hold exactly (bytes that are not UTF-8 text) is refused with a
// message, never stored altered. A browser with storage disabled, full or missing keeps the
// entries in memory only: writes report false and the game goes on.
#pragma once

#include <string>

#include "engine/store/key_value_store.h"
#include "engine/store/store_opening.h"

namespace engine {

class LocalStorageStore : public KeyValueStore {
  public:
    // Reads the item now; a missing one reads as empty. A damaged one is copied aside, exactly,
    // to "<item>.damaged-N" (the newest few are kept) and the store starts empty; one that cannot
    // be read or copied aside is left as it is and the store goes on with "<item>.fallback".
    // Once the item can be read again, a fallback that is there holds the newer progress: it is
    // moved back into the item, whose older value is kept as "<item>.older-N". app is the
    // application whose store it is, named in the text's header (AppInfo::name).
    LocalStorageStore(std::string item, std::string app);
    const std::string& item() const { return item_; }
    // Why nothing can be saved (the browser refuses a trial item, or the item cannot be read), or
    // "" when saving works.
    std::string savingProblem() override;

  protected:
    bool persist() override;

  private:
    class Items;

    std::string item_;
    std::string app_;
    std::string saveTo_;  // the item saves go to; "" when nothing can be saved
};

}  // namespace engine
