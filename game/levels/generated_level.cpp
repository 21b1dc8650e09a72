// Placeholder until the generator lands: an open rectangle with five basic targets.
#include "game/levels/generated_level.h"

#include <sstream>

#include "game/rules/cycle_rules.h"

namespace levels {

const char* gradeName(Grade grade) {
    switch (grade) {
        case Grade::Easy:
            return "easy";
        case Grade::Hard:
            return "hard";
        default:
            return "medium";
    }
}

namespace {

std::optional<GeneratedLevel> placeholder() {
    GeneratedLevel out;
    std::ostringstream text;
    text << "ZVT1\n1\n0 0\n\n" << kSectionMarker + 1 << "\n6 10 10 12\n";
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 12; ++c) {
            const bool inside = r > 0 && r < 9 && c > 0 && c < 11;
            text << (c ? " " : "") << (inside ? (r == 1 ? 65 : 1) : 0);
        }
        text << "\n";
    }
    text << "\n" << kEndMarker << "\n";
    out.sceneText = text.str();
    std::istringstream in(out.sceneText);
    std::string error;
    if (!readSceneHeader(in, 1, error) || !readSceneSection(in, 1, out.scene, error)) {
        return std::nullopt;
    }
    out.targets.assign(5, rules::TargetRule());
    out.generationFlags = rules::kAllowJokers | rules::kAllowFallers;
    out.candidates = 1;
    return out;
}

}  // namespace

std::optional<GeneratedLevel> beyondLevel(int) {
    return placeholder();
}

std::optional<GeneratedLevel> dailyLevel(const CalendarDay&) {
    return placeholder();
}

}  // namespace levels
