// The numbers the game's rules compute with, named once: the scene, the targets, the profile and
// the autoplayer's planner all read them from here.
#pragma once

namespace rules {

// Item kinds besides the colours 0..5.
// The colours items come in; a level may draw from fewer, but never from fewer than three.
constexpr int kItemKinds = 6;
constexpr int kFewestKinds = 3;
constexpr int kJoker = 16;   // joins a chain of any colour
constexpr int kFaller = 32;  // never joins a chain; scores when it reaches the bottom row

// The shortest chain the board takes.
constexpr int kMinChain = 3;
// The points a chain of that many cells scores (to the score, the targets and the tool bar).
constexpr int chainPoints(int length) {
    return length - 2;
}
// The points of a faller collected on the bottom row.
constexpr int kFallerPoints = 10;

// The points a target of the chain kinds (any chain, one colour, a shortest length) needs.
constexpr int kChainTargetNeed = 30;
// A faller target is full with the first faller.
constexpr int kFallerTargetNeed = kFallerPoints;

// Levels in the pack.
constexpr int kLevelsPerPack = 50;
// The level clock at the start of a level, in seconds.
constexpr int kLevelSeconds = 600;
// Points per second left when a level is won.
constexpr int kTimeBonusPerSecond = 2;

// Item generation: a joker or a faller may be drawn while at most this many of its kind are on
// the board; a joker comes when a draw modulo kJokerOdds is kJokerHit, a faller at once when none
// is on the board, otherwise when a draw modulo kFallerOdds is kFallerHit.
constexpr int kMaxLiveJokers = 5;
constexpr int kMaxLiveFallers = 2;
constexpr int kJokerOdds = 20;
constexpr int kJokerHit = 10;
constexpr int kFallerOdds = 15;
constexpr int kFallerHit = 5;

}  // namespace rules
