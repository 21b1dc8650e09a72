// What the level map and the won dialog ask about the player's progress in the current pack:
// the answers come from the pack's record (the level to play next), which knows no stars or best
// scores yet, so a won level counts one star and its best is not known (0).
#pragma once

namespace map_progress {

// The levels of the current pack (the map shows this many).
int levelCount();
// The level to play next, 1-based: every level before it is won; levelCount() + 1 once all are.
int nextLevel();
// 0 for a level not won yet, else the stars it was won with (1-3).
int stars(int level);
// The best score of the level, 0 when not known.
int best(int level);
// A level may be played: it is won, or the next one.
bool unlocked(int level);
// The stars a win of the level with this score earns (1-3).
int starsForScore(int level, int score);

}  // namespace map_progress
