// What the level map asks about the player's progress in the current pack: the level to play
// next from the pack's record, the stars and best scores from its per-level record; once the pack
// is finished, the levels after it from their own record.
#pragma once

namespace map_progress {

// The levels of the current pack (the map shows this many).
int levelCount();
// The levels the map shows: the pack's, and once it is finished the levels after it up to a few
// locked ones past the next.
int shownLevels();
// Whether every level of the pack is won.
bool packFinished();
// The level to play next, 1-based: every level before it is won; once the pack is finished the
// next of the levels after it.
int nextLevel();
// 0 for a level not won yet, else the stars it was won with (1-3).
int stars(int level);
// The best score of the level, 0 when not known.
int best(int level);
// A level may be played: level 1, a won level, the one after the highest won, the stored level;
// after the pack (once it is finished) every level up to the next.
bool unlocked(int level);

}  // namespace map_progress
