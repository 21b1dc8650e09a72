// The lessons a player has been shown, kept in the engine's key-value store under its own key
// ("Mosswick.lessons", beside the profile text, which has no room for them) as a comma list of
// lesson keys, so that each lesson comes once per player and not once per launch.
#pragma once

#include <set>
#include <string>
#include <vector>

class LessonStore {
  public:
    static constexpr const char* kStoreKey = "Mosswick.lessons";

    // Reads the stored list; without an engine or with nothing stored, no lesson is seen. Entries
    // that are not lesson keys (letters and digits) are dropped with a log line.
    void load();
    bool seen(std::string const& key) const;
    // Adds the keys and stores the list when it changed.
    void markSeen(std::vector<std::string> const& keys);
    std::set<std::string> const& keys() const { return seen_; }

  private:
    std::set<std::string> seen_;
};

// The lesson keys of a stored text; bad counts the entries dropped (not letters and digits).
std::set<std::string> parseLessonList(std::string const& text, int* bad = nullptr);
// The stored text of a set of keys, ascending, comma separated.
std::string lessonListText(std::set<std::string> const& keys);
