// Levels made on the device: the daily level (its seed is the date) and the levels after the
// pack's last (their seed is their number). Each is generated, then proven: played by the
// autoplayer's planner on several seeds of the level's randomness, offered only when the full bot
// wins every run, and graded by how often a beginner's pace wins it. Same seed, same level, on
// every build.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/board/scene_file.h"
#include "game/core/calendar_day.h"
#include "game/rules/target_rules.h"

namespace levels {

enum class Grade { Easy, Medium, Hard };
// "easy", "medium" or "hard".
const char* gradeName(Grade grade);

struct GeneratedLevel {
    // A one-level pack text the scene reader accepts, the level as its level 1.
    std::string sceneText;
    // What the scene reader reads from sceneText.
    SceneLevel scene;
    // The five targets, lowest first.
    std::vector<rules::TargetRule> targets;
    // rules::kAllowJokers and perhaps rules::kAllowFallers.
    int generationFlags = 0;
    Grade grade = Grade::Medium;
    // The scores of the level's own play (before the time bonus) that earn two and three stars,
    // from the full bot's proof runs.
    int twoStarScore = 0;
    int threeStarScore = 0;
    // Wall-clock milliseconds spent generating and proving it, rejected candidates included.
    int proofMs = 0;
    // Candidates tried, the offered one included.
    int candidates = 0;
};

// The first level after the pack is rules::kLevelsPerPack + 1.
constexpr int kFirstBeyondLevel = 51;

// Level `level` (kFirstBeyondLevel or later). Empty only when no candidate could be proven; the
// caller then tells the player the level cannot be made.
std::optional<GeneratedLevel> beyondLevel(int level);
// The level of the day.
std::optional<GeneratedLevel> dailyLevel(const CalendarDay& day);

}  // namespace levels
