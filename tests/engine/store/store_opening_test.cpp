// The choice between a store's own copy and its fallback over storage that keeps no times (as the
// browser's localStorage), and what happens when a step of moving the fallback's progress back
// fails: the next start still finds every piece of progress and finishes the move.
#include "engine/store/store_opening.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "tests/support/log_capture.h"

namespace {

using engine::ChosenStore;
using engine::OpenedStore;
using testing_support::LogCapture;

using Entries = std::map<std::string, std::string>;
// Both tests hand openWithFallback an in-memory map that holds "s" and "s.fallback" with different
// entries. They compare the entries and save name it returns, the items left in the map and the
// one log line. The parameterised test makes one step of the move fail, then clears the failure
// and opens the same map again, so its second start works from exactly what the first left behind.
const Entries kOlder = {{"Mosswick", "1,1,7,700,5,7"}};
const Entries kNewer = {{"Mosswick", "1,1,12,1200,5,12"}};

enum class Step { None, KeepOlder, Write, Remove };

// Named items holding entries, like localStorage; one step can be made to fail.
class Items : public engine::StoreCopies {
  public:
    OpenedStore open(const std::string& name) override {
        OpenedStore opened;
        opened.saveTo = name;
        // A name with no item leaves the state at its default, which keeps a missing item apart
        // from one read with empty entries.
        if (const auto it = items.find(name); it != items.end()) {
            opened.state = OpenedStore::Read;
            opened.entries = it->second;
        }
        return opened;
    }
    std::string keepOlder(const std::string& saveTo, std::string* error) override {
        // A refusal comes before the counter or the items change, so a failed step leaves the map
        // as it was.
        if (failing == Step::KeepOlder) {
            *error = "refused";
            return "";
        }
        // The count lasts as long as the object, across both starts of a test: the first copy of
        // "s" is "s.older-1", a second would be "s.older-2".
        const std::string copy = saveTo + ".older-" + std::to_string(++olderCopies);
        // The copy must come before the erase; at() throws if nothing is stored under saveTo.
        items[copy] = items.at(saveTo);
        items.erase(saveTo);
        return copy;
    }
    bool write(const std::string& saveTo, const Entries& entries, std::string* error) override {
        if (failing == Step::Write) {
            *error = "refused";
            return false;
        }
        items[saveTo] = entries;
        return true;
    }
    bool remove(const std::string& saveTo, std::string* error) override {
        if (failing == Step::Remove) {
            *error = "refused";
            return false;
        }
        items.erase(saveTo);
        return true;
    }

    std::map<std::string, Entries> items;
    Step failing = Step::None;
    int olderCopies = 0;
};

TEST(StoreOpening, WithoutTimesAFallbackThatIsThereIsMovedBackAndTheOlderCopyKept) {
    LogCapture log;
    Items storage;
    storage.items = {{"s", kOlder}, {"s.fallback", kNewer}};
    const ChosenStore chosen = engine::openWithFallback("s", storage);
    EXPECT_EQ(chosen.entries, kNewer);
    EXPECT_EQ(chosen.saveTo, "s");
    // Comparing the whole map also proves that "s.fallback" is gone.
    EXPECT_EQ(storage.items,
              (std::map<std::string, Entries>{{"s", kNewer}, {"s.older-1", kOlder}}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("the storage keeps no times of s.fallback and s; s.fallback "
                                       "is only written while s cannot be read"),
              std::string::npos)
        << log.lines()[0].text;
}

struct FailedStep {
    const char* name;
    Step failing;
    std::map<std::string, Entries> after;  // the items once the failed start is over
};

// GoogleTest finds this by its name and prints the row's name instead of its bytes.
void PrintTo(const FailedStep& failed, std::ostream* out) {
    *out << failed.name;
}

const FailedStep kFailedSteps[] = {
    {"KeepingTheOlderAside", Step::KeepOlder, {{"s", kOlder}, {"s.fallback", kNewer}}},
    {"Writing", Step::Write, {{"s.older-1", kOlder}, {"s.fallback", kNewer}}},
    {"RemovingTheFallback",
     Step::Remove,
     {{"s", kNewer}, {"s.older-1", kOlder}, {"s.fallback", kNewer}}},
};

class MovingBack : public ::testing::TestWithParam<FailedStep> {};

TEST_P(MovingBack, AFailedStepSavesToTheFallbackAndTheNextStartFinishesTheMove) {
    const FailedStep& failed = GetParam();
    LogCapture log;
    Items storage;
    storage.items = {{"s", kOlder}, {"s.fallback", kNewer}};
    storage.failing = failed.failing;

    const ChosenStore chosen = engine::openWithFallback("s", storage);
    EXPECT_EQ(chosen.entries, kNewer);
    // This holds even when just the removal failed and "s" already has the newer entries: the
    // fallback left behind is what the next start takes its entries from, so new progress must go
    // there.
    EXPECT_EQ(chosen.saveTo, "s.fallback");
    EXPECT_EQ(storage.items, failed.after);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("cannot move it back to s (refused), so it saves to "
                                       "s.fallback"),
              std::string::npos)
        << log.lines()[0].text;

    storage.failing = Step::None;
    const ChosenStore next = engine::openWithFallback("s", storage);
    EXPECT_EQ(next.entries, kNewer);
    EXPECT_EQ(next.saveTo, "s");
    // One result fits every row. After a failed removal "s" already equals the fallback, and
    // setting it aside again would add "s.older-2" and fail here.
    EXPECT_EQ(storage.items,
              (std::map<std::string, Entries>{{"s", kNewer}, {"s.older-1", kOlder}}));
}

INSTANTIATE_TEST_SUITE_P(Steps, MovingBack, ::testing::ValuesIn(kFailedSteps),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
