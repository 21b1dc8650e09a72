// The sound ids: indices into the sound engine's effect table, each named after the file it plays
// from the "sounds" folder. Every effect the game plays is asked for by one of these names.
#pragma once

namespace sound_id {

constexpr int kDisappear = 0;    // "disappear.wav": removed items drop away
constexpr int kSmallHammer = 1;  // "smallhammer.wav"
constexpr int kUnblock = 2;      // "unblock.wav": every button press and chain link
constexpr int kHammer = 3;       // "hammer.wav": the hammer tool
constexpr int kBigHammer = 4;    // "bighammer.wav"
constexpr int kBomb = 5;         // "bomb.wav": the bomb tool
constexpr int kRow = 6;          // "row.wav": each step of the row sweep
constexpr int kRandomKill = 7;   // "randomkill.wav": the random-kill tool
constexpr int kMixer = 8;        // "mixer.wav": the mixer tool and the shuffle of a stuck board
constexpr int kTwin = 9;         // "twin.wav": the twin tool
constexpr int kClock = 10;       // "clock.wav": the clock tool
constexpr int kBonusEnd = 11;    // "bonusend.wav": bonus time over, and each count-up step
constexpr int kNewItem = 12;     // "newitem.wav"
constexpr int kTarget = 13;      // "target.wav": a target is filled
constexpr int kLevelStart = 14;  // "levelstart.wav"
constexpr int kLevelFail = 15;   // "levelfail.wav"
constexpr int kLevelWon = 16;    // "levelwon.wav"
constexpr int kBeep = 17;        // "beep.wav": the level clock's warning tick
constexpr int kBonus = 18;       // "bonus.wav": a new longest chain
constexpr int kNewTool = 19;     // "newtool.wav": the score bar makes a tool available
// Further copies of "unblock.wav": a request for kUnblock plays kUnblock, kUnblockCopy1 and
// kUnblockCopy2 in turn (GameSound::playSound).
constexpr int kUnblockCopy1 = 20;
constexpr int kUnblockCopy2 = 21;

// Entries of the effect table.
constexpr int kCount = 22;

}  // namespace sound_id
