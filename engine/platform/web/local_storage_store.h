// The key-value store of the web page: every entry in one localStorage item, in the store's own
// checked text form, rewritten whole on every change. A browser with storage disabled, full or
// missing keeps the entries in memory only: writes report false and the game goes on.
#pragma once

#include <string>

#include "engine/store/key_value_store.h"

namespace engine {

class LocalStorageStore : public KeyValueStore {
  public:
    // Reads the item now; a missing, unreadable or damaged one reads as empty (a damaged one is
    // kept aside under "<item>.damaged").
    explicit LocalStorageStore(std::string item);
    const std::string& item() const { return item_; }

  protected:
    bool persist() override;

  private:
    std::string item_;
};

}  // namespace engine
