// The targets as plain data: which chains each kind takes, and which target a scored chain fills.
#pragma once

namespace rules {

// What a target takes.
struct TargetRule {
    enum Kind { AnyChain, Colour, MinLength, Fallers };
    Kind kind = AnyChain;
    int colour = 0;     // Colour: the chain kind it takes
    int minLength = 0;  // MinLength: the shortest chain it takes
};

// One target of the level, in the order the game offers it a scored chain (lowest first).
struct TargetState {
    TargetRule rule;
    int count = 0;  // points taken so far
    int needed = 0;
    bool idle = false;  // in place and not yet filled: only such a target takes points
};

// Whether the rule takes a chain of that length and kind (a collected faller is a chain of one
// of kind kFaller).
bool takes(const TargetRule& rule, int length, int kind);

// Where a scored chain goes: the first idle target that takes it, or none.
struct TargetFill {
    int index = -1;     // into the targets offered; -1: none takes it
    bool full = false;  // the points fill it
};

// Offers the chain to the n targets and adds its points to the one that takes it, which stops
// being idle when it is full.
TargetFill offerToTargets(TargetState* targets, int n, int length, int kind, int points);

// Whether a target with count points is full after taking points more.
constexpr bool fills(int count, int needed, int points) {
    return count + points >= needed;
}

}  // namespace rules
