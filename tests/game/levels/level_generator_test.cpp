// The level generator: one seed gives one text, byte for byte (the recorded hashes catch a build
// whose arithmetic or random draws differ), every difficulty number does what it says, and every
// level made is one the scene reader takes and the layout rules allow.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "game/levels/layout_rules.h"
#include "game/levels/level_difficulty.h"
#include "game/levels/level_generator.h"
#include "game/levels/level_hash.h"
#include "game/rules/cycle_rules.h"

namespace {

using levels::Difficulty;
using levels::GeneratedLevel;

// When the generator gives nothing, the check is recorded and the caller goes on with a
// default-made level, so the test reports that seed and its later checks still run instead of
// reading an empty optional.
GeneratedLevel generated(std::uint64_t seed, const Difficulty& difficulty) {
    std::optional<GeneratedLevel> level = levels::generateLevel(seed, difficulty);
    EXPECT_TRUE(level.has_value()) << "seed " << seed;
    return level.value_or(GeneratedLevel());
}

// Outside cells inside the ring: holes and ledges.
int cutCells(const SceneLevel& level) {
    int count = 0;
    // The border ring is skipped on all four sides: its cells lie outside the field on every level
    // and would hide the few that holes and ledges add. Cells over a ledge's spawn cells are
    // counted too, so callers must allow for them.
    for (int r = 1; r < level.rows - 1; ++r) {
        for (int c = 1; c < level.columns - 1; ++c) {
            count += levels::isFieldCell(level, r, c) ? 0 : 1;
        }
    }
    return count;
}

int targetsOf(const GeneratedLevel& level, rules::TargetRule::Kind kind) {
    int count = 0;
    for (const rules::TargetRule& rule : level.targets) {
        count += rule.kind == kind ? 1 : 0;
    }
    return count;
}

// "F" a faller target, "C<colour>", "L<length>", "A" any chain, lowest first.
std::string targetWords(const GeneratedLevel& level) {
    std::string words;
    for (const rules::TargetRule& rule : level.targets) {
        // The space goes before every word but the first, so the result has no stray blank and can
        // be compared whole with a recorded string.
        words += words.empty() ? "" : " ";
        switch (rule.kind) {
            case rules::TargetRule::Fallers:
                words += "F";
                break;
            case rules::TargetRule::Colour:
                words += "C" + std::to_string(rule.colour);
                break;
            case rules::TargetRule::MinLength:
                words += "L" + std::to_string(rule.minLength);
                break;
            default:
                words += "A";
        }
    }
    return words;
}

// Necks, islands, colours and targets keep the defaults of Difficulty. Those defaults ask for no
// special target, which is why the case built from this with seed 1 records five plain "A" words.
Difficulty shaped(int rows, int columns, int holes, int ledges) {
    Difficulty difficulty;
    difficulty.fieldRows = rows;
    difficulty.fieldColumns = columns;
    difficulty.holes = holes;
    difficulty.ledges = ledges;
    return difficulty;
}

// Two calls with the same input catch state carried over from one call to the next; the recorded
// hash catches a change that both calls share. A generator change that alters a byte of a text,
// such as one more random draw, needs new hashes here, and new target words if those moved as
// well.
TEST(LevelGeneratorTest, TheSameSeedGivesTheSameBytesAndRecordedHashes) {
    struct Case {
        std::uint64_t seed;
        Difficulty difficulty;
        std::uint64_t hash;
        const char* targets;
    };
    const Case cases[] = {
        {1, shaped(8, 10, 3, 1), 0xa05f56fee6cc9541ull, "A A A A A"},
        {2027, levels::ladderDifficulty(3, 2027), 0x1a45f342a40723e5ull, "F C3 C5 L6 L6"},
        {0xdeadbeefcafeull, levels::ladderDifficulty(6, 99), 0x20bb11789e43a9a0ull,
         "C0 C3 L7 L7 L4"},
    };
    for (const Case& test : cases) {
        const GeneratedLevel first = generated(test.seed, test.difficulty);
        const GeneratedLevel again = generated(test.seed, test.difficulty);
        EXPECT_EQ(first.sceneText, again.sceneText) << "seed " << test.seed;
        // On a mismatch the message prints the hash in hex, the form the table uses. The seed is
        // written before the switch to hex and so stays decimal.
        EXPECT_EQ(levels::textHash(first.sceneText), test.hash)
            << "seed " << test.seed << " hash 0x" << std::hex << levels::textHash(first.sceneText);
        EXPECT_EQ(targetWords(first), test.targets) << "seed " << test.seed;
        EXPECT_EQ(targetWords(first), targetWords(again)) << "seed " << test.seed;
    }
    // The difficulty is the same on both sides, built from step 4 and the number 5, so a
    // difference in the texts can come only from the level seeds 5 and 6.
    EXPECT_NE(generated(5, levels::ladderDifficulty(4, 5)).sceneText,
              generated(6, levels::ladderDifficulty(4, 5)).sceneText);
}

// The header must be read before the section, from the same stream, because the section is read
// from where the header left off. What comes back is compared with the scene the generator handed
// out beside the text, so the two cannot drift apart.
TEST(LevelGeneratorTest, TheTextIsOneLevelPackTheReaderTakesAsWritten) {
    const GeneratedLevel level = generated(77, levels::ladderDifficulty(5, 77));
    std::istringstream in(level.sceneText);
    std::string error;
    SceneLevel read;
    ASSERT_TRUE(readSceneHeader(in, 1, error)) << error;
    ASSERT_TRUE(readSceneSection(in, 1, read, error)) << error;
    EXPECT_EQ(read.flags, level.scene.flags);
    EXPECT_EQ(read.rows, level.scene.rows);
    EXPECT_EQ(read.columns, level.scene.columns);
    EXPECT_EQ(read.kinds, level.scene.kinds);
    // A fresh stream is needed because the first has been read past its start. Asking for level 2
    // must fail, which shows that the text declares a single level.
    std::istringstream second(level.sceneText);
    EXPECT_FALSE(readSceneHeader(second, 2, error));
    EXPECT_EQ(level.sceneText.substr(0, 5), "ZVT1\n");
    // The line breaks on both sides make the number match only as a whole line, not as part of a
    // longer run of digits.
    EXPECT_NE(level.sceneText.find("\n268435455\n"), std::string::npos);
}

// The grid is the field plus one ring cell on each side, so a 7 x 9 field gives 9 x 11. In the
// last two cases the request is changed first: 2 x 30 becomes 4 x 12, and 4 x 5 is widened to 4 x
// 10. Nine columns stand at seven rows, so the least width is not one fixed number.
TEST(LevelGeneratorTest, FieldSizeHolesAndLedgesAreWhatTheDifficultyAsks) {
    struct Case {
        Difficulty difficulty;
        int rows, columns;  // of the grid, ring included
    };
    const Case cases[] = {
        {shaped(4, 10, 0, 0), 6, 12},  {shaped(10, 12, 0, 0), 12, 14},
        {shaped(7, 9, 3, 0), 9, 11},   {shaped(10, 12, 5, 0), 12, 14},
        {shaped(9, 11, 0, 2), 11, 13}, {shaped(10, 12, 4, 3), 12, 14},
        {shaped(2, 30, 0, 0), 6, 14},  {shaped(4, 5, 0, 0), 6, 12},  // brought into range
    };
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        for (const Case& test : cases) {
            const Difficulty& asked = test.difficulty;
            const GeneratedLevel level = generated(seed, asked);
            const SceneLevel& scene = level.scene;
            const std::string what =
                "seed " + std::to_string(seed) + ", " + std::to_string(asked.fieldRows) + " x " +
                std::to_string(asked.fieldColumns) + ", holes " + std::to_string(asked.holes) +
                ", ledges " + std::to_string(asked.ledges);
            EXPECT_EQ(scene.rows, test.rows) << what;
            EXPECT_EQ(scene.columns, test.columns) << what;
            EXPECT_EQ(levels::layoutProblem(scene), "") << what;
            // Without ledges no spawn cell may lie below the first field row, so this count
            // measures the ledges alone. Two ledges, for example, must give 4 to 8 such cells.
            const int ledgeSpawns = levels::spawnCellsBelowFirstRow(scene);
            // Each ledge hangs two to four outside cells over as many spawn cells; each hole is
            // one to four outside cells.
            EXPECT_GE(ledgeSpawns, 2 * asked.ledges) << what;
            EXPECT_LE(ledgeSpawns, 4 * asked.ledges) << what;
            // Each ledge has as many outside cells as spawn cells, so the spawn count stands for
            // the ledges' share and the rest is holes. With 4 holes and 7 ledge spawns the cut
            // cells must number 11 to 23; with neither holes nor ledges both bounds are 0.
            EXPECT_GE(cutCells(scene), asked.holes + ledgeSpawns) << what;
            EXPECT_LE(cutCells(scene), 4 * asked.holes + ledgeSpawns) << what;
        }
    }
}

// Both sides of each number are tested: a neck asked for must appear, and a field without one must
// not narrow to three cells or fewer by chance, even when holes and ledges are cut into it.
TEST(LevelGeneratorTest, NecksAndIslandsAreWhatTheDifficultyAsks) {
    struct Case {
        int necks, islands, holes, ledges;
    };
    // A neck and an island together rarely fit a field of the screen's size; the ladder asks one.
    const Case cases[] = {{0, 0, 2, 1}, {1, 0, 0, 0}, {1, 0, 2, 1}, {0, 1, 0, 0}, {0, 1, 2, 1}};
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        for (const Case& test : cases) {
            Difficulty asked = shaped(10, 12, test.holes, test.ledges);
            asked.necks = test.necks;
            asked.islands = test.islands;
            const SceneLevel scene = generated(seed, asked).scene;
            const std::string what = "seed " + std::to_string(seed) + ", necks " +
                                     std::to_string(test.necks) + ", islands " +
                                     std::to_string(test.islands);
            EXPECT_EQ(levels::layoutProblem(scene), "") << what;
            // No small part of the bottom that two fallers can close.
            EXPECT_EQ(levels::smallestSealedPocket(scene), 0) << what;
            // The main field is one region and each island adds another, so holes and ledges must
            // not split the field by accident.
            EXPECT_EQ(levels::regionSizes(scene).size(), 1u + test.islands) << what;
            if (test.necks > 0) {
                EXPECT_LE(levels::narrowestRow(scene), 3) << what;
            } else {
                EXPECT_GT(levels::narrowestRow(scene), 3) << what;
            }
        }
    }
}

// Targets the mix does not name are filled up with plain chain targets, so the four kinds must add
// up to five. A mix of four named targets leaves one plain one, and a mix of five leaves none.
TEST(LevelGeneratorTest, KindsTargetsAndFlagsAreWhatTheDifficultyAsks) {
    struct Case {
        int kinds;
        levels::TargetMix mix;
        int longest;
        bool fallers;
    };
    const Case cases[] = {
        {3, {0, 0, 0}, 6, false}, {4, {5, 0, 0}, 6, false}, {6, {1, 2, 1}, 8, false},
        {5, {0, 5, 0}, 4, false}, {3, {2, 0, 3}, 6, false}, {6, {0, 0, 0}, 6, true},
    };
    for (std::uint64_t seed = 10; seed < 16; ++seed) {
        for (const Case& test : cases) {
            Difficulty asked;
            asked.kinds = test.kinds;
            asked.targets = test.mix;
            asked.longestLength = test.longest;
            asked.fallers = test.fallers;
            const GeneratedLevel level = generated(seed, asked);
            const std::string what =
                "seed " + std::to_string(seed) + ", kinds " + std::to_string(test.kinds);
            EXPECT_EQ(level.scene.kinds, test.kinds) << what;
            // Stops the test on a wrong count, since the sum below takes five targets for granted.
            ASSERT_EQ(level.targets.size(), 5u) << what;
            EXPECT_EQ(targetsOf(level, rules::TargetRule::Colour), test.mix.colour) << what;
            EXPECT_EQ(targetsOf(level, rules::TargetRule::MinLength), test.mix.length) << what;
            EXPECT_EQ(targetsOf(level, rules::TargetRule::Fallers), test.mix.fallers) << what;
            EXPECT_EQ(targetsOf(level, rules::TargetRule::AnyChain),
                      5 - test.mix.colour - test.mix.length - test.mix.fallers)
                << what;
            for (const rules::TargetRule& rule : level.targets) {
                if (rule.kind == rules::TargetRule::Colour) {
                    EXPECT_GE(rule.colour, 0) << what;
                    // Colours run from 0 to one less than the number of kinds. A target on a
                    // colour equal to that number could never be filled, as the level does not
                    // draw it.
                    EXPECT_LT(rule.colour, test.kinds) << what;
                }
                if (rule.kind == rules::TargetRule::MinLength) {
                    // Four is the shortest length asked for. With a longest length of 4 both
                    // bounds meet and every length target must be exactly 4.
                    EXPECT_GE(rule.minLength, 4) << what;
                    EXPECT_LE(rule.minLength, test.longest) << what;
                }
            }
            // A faller target needs fallers to come, so such a target turns them on even when the
            // difficulty leaves them off. The last case is the reverse: fallers come though no
            // target asks for them. The flags are compared whole, so an extra bit fails as well.
            const bool fallers = test.fallers || test.mix.fallers > 0;
            EXPECT_EQ(level.generationFlags,
                      rules::kAllowJokers | (fallers ? rules::kAllowFallers : 0))
                << what;
        }
    }
}

// Twelve targets are asked for and five fit. Fallers are served first and keep their 4, colours
// get the 1 place left, and lengths get 0. The numbers above their range come down to 6 kinds and
// length 8.
TEST(LevelGeneratorTest, TargetsTooManyForFiveAndNumbersOutOfRangeAreBroughtIn) {
    Difficulty asked;
    asked.kinds = 9;
    asked.longestLength = 20;
    asked.targets = {4, 4, 4};
    const Difficulty kept = levels::clamped(asked);
    EXPECT_EQ(kept.kinds, 6);
    EXPECT_EQ(kept.longestLength, 8);
    EXPECT_EQ(kept.targets.fallers, 4);
    EXPECT_EQ(kept.targets.colour, 1);
    EXPECT_EQ(kept.targets.length, 0);
    // The low ends are tried on the same request: 1 kind is raised to 3 and a negative hole count
    // to 0.
    asked.kinds = 1;
    asked.holes = -3;
    EXPECT_EQ(levels::clamped(asked).kinds, 3);
    EXPECT_EQ(levels::clamped(asked).holes, 0);
}

}  // namespace
