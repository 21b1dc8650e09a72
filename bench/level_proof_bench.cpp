// Generation and proof of the levels made on the device, as a player's device would run them: the
// daily levels of 365 days from 2027-01-01 and the levels 51-150, one after another. Prints per
// kind the grades, the candidates tried and proof_ms median / p90 / max; exits 1 when a level
// could not be proven, 2 when one took longer than the budget (300 ms natively, 1 s in the web
// page).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/generated_level.h"
#include "game/levels/level_hash.h"

namespace {

#ifdef __EMSCRIPTEN__
constexpr int kBudgetMs = 1000;
#else
constexpr int kBudgetMs = 300;
#endif

struct Tally {
    explicit Tally(const char* name) : kind(name) {}

    const char* kind;
    int levels = 0;
    int failed = 0;
    int grades[3] = {0, 0, 0};
    std::vector<int> candidates;
    std::vector<int> proofMs;
    // FNV-1a over every level's text and star scores: equal on two builds when they made the
    // same levels.
    std::uint64_t hash = levels::kHashStart;

    void mix(const std::string& bytes) { hash = levels::textHash(bytes, hash); }

    void add(const std::optional<levels::GeneratedLevel>& level, const std::string& name) {
        ++levels;
        if (!level) {
            ++failed;
            std::printf("%s %s: no candidate proven\n", kind, name.c_str());
            return;
        }
        ++grades[static_cast<int>(level->grade)];
        mix(level->sceneText);
        mix(std::to_string(level->twoStarScore) + " " + std::to_string(level->threeStarScore));
        candidates.push_back(level->candidates);
        proofMs.push_back(level->proofMs);
    }
};

// Nearest rank.
int percentile(std::vector<int> values, int percent) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t rank = (values.size() * static_cast<size_t>(percent) + 99) / 100;
    return values[std::max<size_t>(rank, 1) - 1];
}

void print(const Tally& tally) {
    int tried = 0;
    for (int count : tally.candidates) {
        tried += count;
    }
    std::printf(
        "%-7s levels %d proven %d | easy %d medium %d hard %d | candidates total %d max %d | "
        "proof_ms median %d p90 %d max %d | levels hash %016llx\n",
        tally.kind, tally.levels, tally.levels - tally.failed, tally.grades[0], tally.grades[1],
        tally.grades[2], tried, percentile(tally.candidates, 100), percentile(tally.proofMs, 50),
        percentile(tally.proofMs, 90), percentile(tally.proofMs, 100),
        static_cast<unsigned long long>(tally.hash));
}

}  // namespace

int main() {
    Tally daily("daily");
    CalendarDay first;
    first.year = 2027;
    const long long start = daysSinceEpoch(first);
    for (long long day = start; day < start + 365; ++day) {
        const CalendarDay date = dayFromEpochDays(day);
        daily.add(levels::dailyLevel(date), formatDay(date));
    }
    Tally beyond("beyond");
    for (int level = levels::kFirstBeyondLevel; level <= 150; ++level) {
        beyond.add(levels::beyondLevel(level), std::to_string(level));
    }
    print(daily);
    print(beyond);
    if (daily.failed + beyond.failed > 0) {
        return 1;
    }
    const int slowest = std::max(percentile(daily.proofMs, 100), percentile(beyond.proofMs, 100));
    if (slowest > kBudgetMs) {
        std::printf("slowest proof %d ms, over the budget of %d ms\n", slowest, kBudgetMs);
        return 2;
    }
    return 0;
}
