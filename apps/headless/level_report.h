// One level's line of the autoplayer's output: how the level went, as a JSON object.
#pragma once

#include <string>

struct LevelReport {
    int level = 0;
    std::string daily;  // the daily level's day "YYYY-MM-DD", written instead of the level
    // A generated level's grade ("easy", "medium", "hard") and the milliseconds spent making it;
    // empty on a level of the pack.
    std::string grade;
    int proofMs = 0;
    int stars = -1;  // the stars of a daily's result; -1 elsewhere: the game's latest win
    bool won = false;
    int seconds = 0;  // seconds the level clock ran
    int score = 0;    // points the level's chains and fallers earned
    int chains = 0;
    int longest = 0;  // the longest chain of the level
    int tools = 0;    // tools used
};

// {"level":N,"won":true,"seconds":S,"score":N,"chains":N,"longest":N,"tools":N,"stars":N}, where
// stars are those the game gave the win (the latest win it recorded, when it is of this level),
// 0 for a loss. The daily level's line has "daily":"YYYY-MM-DD" instead of "level"; a generated
// level's ends with "grade":"easy|medium|hard","proof_ms":N.
std::string formatReport(const LevelReport& report);
