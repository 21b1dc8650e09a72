// Reading the pack's star thresholds. Each line stands alone, so one bad line costs only its own
// level's extra stars.
#include "game/profile/star_thresholds.h"

#include <cstdint>
#include <optional>
#include <sstream>

#include "engine/assets/asset_files.h"
#include "engine/core/log.h"

namespace {

// Turns the threshold text into a table indexed by level - 1 and answers how many stars a score
// earns. load() clears the table, passes the file to read() and logs the problems it returns, so
// read() itself needs no log. A TWO of 0 marks a level without thresholds throughout, which works
// because read() accepts only scores from 1 up.
constexpr const char* kLogTag = "tag";

// A whole decimal number from low to high, nothing else.
bool readNumber(const std::string& word, int low, int high, int* out) {
    // Ten digits always fit a long long, so stoll cannot throw. Longer words are refused even when
    // they are only leading zeros.
    if (word.empty() || word.size() > 10 || word.find_first_not_of("0123456789") != word.npos) {
        return false;
    }
    const long long value = std::stoll(word);
    if (value < low || value > high) {
        return false;
    }
    *out = static_cast<int>(value);
    return true;
}

}  // namespace

std::vector<std::string> StarThresholds::read(const std::string& text) {
    std::vector<std::string> problems;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Without a '#' find gives npos and the whole line is kept. Blank and comment lines yield
        // no words, yet they still advance the line number used in messages.
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> list;
        for (std::string word; words >> word;) {
            list.push_back(word);
        }
        if (list.empty()) {
            continue;
        }
        int level = 0;
        Level given;
        const std::string where = "line " + std::to_string(number) + ": ";
        // The word count is tested first because the other tests index three words.
        if (list.size() != 3 || !readNumber(list[0], 1, LevelProgress::kLevels, &level) ||
            !readNumber(list[1], 1, LevelProgress::kMaxScore, &given.two) ||
            !readNumber(list[2], 1, LevelProgress::kMaxScore, &given.three)) {
            problems.push_back(where + "not LEVEL TWO THREE with a level 1-" +
                               std::to_string(LevelProgress::kLevels) + " and scores 1-" +
                               std::to_string(LevelProgress::kMaxScore));
        } else if (given.two > given.three) {
            // Equal scores are accepted: with 500 and 500, a score of 500 goes straight from one
            // star to three.
            problems.push_back(where + "TWO is above THREE");
        } else if (levels_[static_cast<size_t>(level - 1)].two != 0) {
            // The first valid line for a level stands, and a later one is only reported.
            problems.push_back(where + "level " + std::to_string(level) + " is given twice");
        } else {
            levels_[static_cast<size_t>(level - 1)] = given;
        }
    }
    return problems;
}

// The reset lets load() be called again: read() fills only free levels and would report the ones
// still held as given twice.
void StarThresholds::load(const engine::AssetFiles& assets) {
    *this = StarThresholds();
    const std::optional<std::vector<uint8_t>> data = assets.read(kFileName);
    if (!data) {
        engine::logPrintf(engine::LogPriority::Warn, kLogTag,
                          "%s: no star thresholds, every win earns one star", kFileName);
        return;
    }
    for (const std::string& problem : read(std::string(data->begin(), data->end()))) {
        engine::logPrintf(engine::LogPriority::Warn, kLogTag, "%s %s: left out", kFileName,
                          problem.c_str());
    }
    const int missing = LevelProgress::kLevels - levelsGiven();
    if (missing > 0) {
        engine::logPrintf(engine::LogPriority::Warn, kLogTag,
                          "%s: %d of %d levels have no thresholds, a win there earns one star",
                          kFileName, missing, LevelProgress::kLevels);
    }
}

const StarThresholds::Level& StarThresholds::level(int level) const {
    // Static because a reference to it is returned. Its zeros make a level number outside the pack
    // earn one star.
    static const Level none;
    return level >= 1 && level <= LevelProgress::kLevels ? levels_[static_cast<size_t>(level - 1)]
                                                         : none;
}

int StarThresholds::starsForWin(int number, int score) const {
    return starsForWin(level(number), score);
}

int StarThresholds::starsForWin(const Level& given, int score) {
    // THREE goes first, since a score that reaches it reaches TWO as well. With 1000 and 2000, 999
    // earns one star, 1000 two and 2000 three.
    if (given.three != 0 && score >= given.three) {
        return 3;
    }
    return given.two != 0 && score >= given.two ? 2 : 1;
}

int StarThresholds::levelsGiven() const {
    int given = 0;
    for (const Level& level : levels_) {
        given += level.two != 0 ? 1 : 0;
    }
    return given;
}
