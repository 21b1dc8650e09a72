// One level's line of the autoplayer's output: how the level went, as a JSON object.
#pragma once

#include <string>

struct LevelReport {
    int level = 0;
    bool won = false;
    int seconds = 0;  // seconds the level clock ran
    int score = 0;    // points the level's chains and fallers earned
    int chains = 0;
    int longest = 0;  // the longest chain of the level
    int tools = 0;    // tools used
};

// {"level":N,"won":true,"seconds":S,"score":N,"chains":N,"longest":N,"tools":N,"stars":N}, where
// stars are those the game gave the win (the latest win it recorded, when it is of this level),
// 0 for a loss.
std::string formatReport(const LevelReport& report);
