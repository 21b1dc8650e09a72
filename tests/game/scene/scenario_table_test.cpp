// The scenario of each level: the kind of its five targets and the introductory hints it queues,
// in order, for a player who has seen none of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/targets/target_control.h"
#include "game/ui/hint_control.h"
#include "tests/game/support/scene_fixture.h"

namespace {

enum class Kind { Basic, Number, Colour, Fall, AnyOne };

struct Case {
    int level;
    Kind kind;
    std::vector<std::string> hints;
};

// The kind of a target, with its number or colour in range for the kinds that carry one.
Kind kindOf(GameTarget* target) {
    if (auto* number = dynamic_cast<GameNumberTarget*>(target)) {
        EXPECT_TRUE(number->N >= 4 && number->N <= 8) << number->N;
        return Kind::Number;
    }
    if (auto* colour = dynamic_cast<GameColorTarget*>(target)) {
        EXPECT_TRUE(colour->k >= 0 && colour->k < GameColorTarget::kColours) << colour->k;
        return Kind::Colour;
    }
    if (dynamic_cast<GameFallTarget*>(target) != nullptr) {
        return Kind::Fall;
    }
    EXPECT_NE(dynamic_cast<GameBasicTarget*>(target), nullptr);
    return Kind::Basic;
}

class ScenarioTableTest : public SceneFixture, public testing::WithParamInterface<Case> {};

}  // namespace

TEST_P(ScenarioTableTest, TargetKindsAndHintsOfTheLevel) {
    const Case& c = GetParam();
    hintControl->init();
    hintControl->activateAllHints(true);
    gameScene->initScenario(c.level);
    const std::vector<GameTarget*>& targets = targetControl->targets;
    ASSERT_EQ(targets.size(), 5u);
    const Kind first = kindOf(targets[0]);
    for (GameTarget* target : targets) {
        EXPECT_EQ(kindOf(target), first) << "a level's targets are all of one kind";
    }
    if (c.kind != Kind::AnyOne) {
        EXPECT_EQ(first, c.kind);
    }
    std::vector<std::string> queued;
    for (const HintPainter* balloon : hintControl->queue) {
        queued.push_back(balloon->key);
    }
    EXPECT_EQ(queued, c.hints);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRowOfTheTable, ScenarioTableTest,
    // The first level queues no balloon: its lessons come with play (the hand, then what the
    // first chain brings).
    testing::Values(Case{1, Kind::Basic, {}}, Case{2, Kind::Basic, {}},
                    Case{3, Kind::Number, {"NumberHint"}}, Case{4, Kind::Number, {}},
                    Case{5, Kind::Colour, {"ColorHint"}}, Case{6, Kind::Colour, {}},
                    Case{7, Kind::Fall, {"FallerHint"}}, Case{8, Kind::Fall, {}},
                    Case{9, Kind::AnyOne, {"LevelsHint"}}, Case{10, Kind::AnyOne, {}},
                    Case{11, Kind::AnyOne, {}}, Case{50, Kind::AnyOne, {}},
                    Case{0, Kind::AnyOne, {}}, Case{-3, Kind::AnyOne, {}}),
    [](const testing::TestParamInfo<Case>& info) {
        const int level = info.param.level;
        return (level < 0 ? "LevelMinus" : "Level") + std::to_string(level < 0 ? -level : level);
    });
