// Target acceptance and the choice of the target a scored chain fills.
#include "game/rules/target_rules.h"

#include "game/rules/rule_numbers.h"

namespace rules {

bool takes(const TargetRule& rule, int length, int kind) {
    switch (rule.kind) {
        case TargetRule::AnyChain:
            return true;
        case TargetRule::Colour:
            return kind == rule.colour;
        case TargetRule::MinLength:
            return length >= rule.minLength;
        case TargetRule::Fallers:
            return kind == kFaller;
    }
    // Reached just when rule.kind holds a value outside the enum; such a target takes nothing.
    return false;
}

TargetFill offerToTargets(TargetState* targets, int n, int length, int kind, int points) {
    TargetFill fill;
    for (int i = 0; i < n; ++i) {
        TargetState& target = targets[i];
        if (!target.idle || !takes(target.rule, length, kind)) {
            continue;
        }
        fill.index = i;
        // fills adds the points itself, so it has to run before count changes: with count 40,
        // needed 50 and 10 points the target is full, while in the reverse order the 10 would
        // count twice.
        fill.full = fills(target.count, target.needed, points);
        target.count += points;
        target.idle = !fill.full;
        break;
    }
    return fill;
}

}  // namespace rules
