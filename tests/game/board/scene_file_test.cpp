// The scene file reader on its own: header forms, the section search, the cell-code rules and the
// refusal of malformed sizes, numbers and cell lists.
#include <gtest/gtest.h>

#include <sstream>

#include "game/board/scene_file.h"

namespace {

// Feeds handwritten scene text to the two reader calls and compares the level record, the refusals
// and the messages that come back. parse() runs header and section on one stream, and section()
// writes a uniform grid so that a test spells out only what it varies. The header has to be read
// first, since the section search goes on from where it left the stream. Tests that watch the
// stream position or an untouched record call the readers directly.
struct Parsed {
    bool ok = false;
    SceneLevel level;
    std::string error;
};

Parsed parse(const std::string& text, int level) {
    Parsed out;
    std::istringstream in(text);
    // The && skips the section search when the header is refused, so the error keeps the header's
    // message.
    out.ok =
        readSceneHeader(in, level, out.error) && readSceneSection(in, level, out.level, out.error);
    return out;
}

// A section with the given size whose every code is `code`.
std::string section(int level, int rows, int columns, const std::string& code = "1") {
    // The level is added to the marker, so one value tells the sections apart. The minutes are
    // fixed at 10 and the size comes just before the codes: section(2, 7, 6) announces 7 rows and
    // 6 columns, then writes 42 codes.
    std::string text = std::to_string(kSectionMarker + level) + " 6 10 " + std::to_string(rows) +
                       " " + std::to_string(columns) + "\n";
    for (int i = 0; i < rows * columns; ++i) {
        text += code + " ";
    }
    return text + "\n";
}

// Cells are stored row by row, so row 1, column 2 of a six-column grid is index 8. The index is
// not checked, so the size has to be asserted first.
unsigned int flagAt(const SceneLevel& level, int row, int column) {
    return level.flags[static_cast<size_t>(row * level.columns + column)];
}

}  // namespace

TEST(SceneFile, SevenBySixKeepsOnlyTheInnerFiveByFourAndFirstInnerRowSpawns) {
    const Parsed p = parse("ZVT1 3 0 0\n" + section(2, 7, 6, "65") + "268435455", 2);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.level.minutes, 10);
    ASSERT_EQ(p.level.rows, 7);
    ASSERT_EQ(p.level.columns, 6);
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 6; ++c) {
            const bool border = r == 0 || c == 0 || r == 6 || c == 5;
            // 65 is 0x41, and the first inner row gains bit 0x20 to become 0x61.
            const unsigned int expected = border ? 0u : (r == 1 ? 0x61u : 0x41u);
            EXPECT_EQ(flagAt(p.level, r, c), expected) << "row " << r << " column " << c;
        }
    }
}

TEST(SceneFile, CellCodeRules) {
    struct Case {
        unsigned int code;
        int row;
        int column;
        unsigned int flags;
    };
    // In this 6 by 6 grid the inner cells are rows and columns 1 to 4. A plain 1 in the first
    // inner row gains both 64 and 32, which makes 97.
    const Case cases[] = {
        {9, 3, 2, 1},            // bit 3 is cleared
        {0x1f, 2, 2, 1},         // bits 1 to 4 all cleared
        {65, 3, 2, 65},          // a spawn cell below the first inner row
        {1, 1, 2, 97},           // the first inner row always spawns
        {0, 1, 2, 0},            // ... unless the code is 0
        {65, 0, 2, 0},           // border rows and columns are never field
        {65, 5, 2, 0},           // last row of a 6-row grid
        {65, 3, 0, 0},           // first column
        {65, 1, 5, 0},           // last column wins over the first-row rule
        {0x8001, 2, 2, 0x8001},  // other bits pass through
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sceneCellFlags(c.code, c.row, c.column, 6, 6), c.flags)
            << "code " << c.code << " at (" << c.row << ", " << c.column << ")";
    }
}

TEST(SceneFile, HeaderFormsAndTheSectionSearch) {
    // Levels 1 and 3 have 4 and 5 rows, so the row count shows which section was picked; level 2
    // is left out for the missing-section case.
    const std::string body = section(1, 4, 4) + section(3, 5, 3) + "268435455";
    struct Case {
        const char* name;
        std::string text;
        int level;
        bool ok;
        int rows;
    };
    const Case cases[] = {
        {"ZVT1", "ZVT1 3 0 0 " + body, 3, true, 5},
        {"ZVT8 with three words reads the same", "ZVT8 a b c 3 0 0 " + body, 3, true, 5},
        {"sections in any order", "ZVT1 3 0 0 " + section(3, 4, 3) + section(1, 6, 6) + "268435455",
         1, true, 6},
        {"a level beyond the total fails even with a section", "ZVT1 2 0 0 " + body, 3, false, 0},
        {"a missing section", "ZVT1 3 0 0 " + body, 2, false, 0},
        {"the end of the text counts as the end marker", "ZVT1 3 0 0 " + section(1, 4, 4), 2, false,
         0},
        {"an unknown magic", "ZVT2 3 0 0 " + body, 1, false, 0},
        {"an empty file", "", 1, false, 0},
        {"ZVT8 cut inside its words", "ZVT8 a", 1, false, 0},
        {"a header number missing", "ZVT1 3 0", 1, false, 0},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.text, c.level);
        EXPECT_EQ(p.ok, c.ok) << c.name << ": " << p.error;
        if (c.ok) {
            EXPECT_EQ(p.level.rows, c.rows) << c.name;
        } else {
            EXPECT_FALSE(p.error.empty()) << c.name;
        }
    }
}

TEST(SceneFile, MalformedSectionsAreRefusedAndLeaveTheRecordAlone) {
    const std::string head = "ZVT1 1 0 0 " + std::to_string(kSectionMarker + 1) + " ";
    struct Case {
        const char* name;
        std::string text;
    };
    // The 4 by 2 grid supplies all its 8 codes, so only its width can cause the refusal. 99999999
    // minutes would be 5999999940 seconds, past a 32-bit int.
    const Case cases[] = {
        {"rows above 16", head + "6 10 17 4 " + std::string(17 * 4 * 2, ' ')},
        {"columns below 3", head + "6 10 4 2 1 1 1 1 1 1 1 1"},
        {"zero rows", head + "6 10 0 4"},
        {"negative rows", head + "6 10 -4 4"},
        {"negative minutes", head + "6 -1 4 4"},
        {"minutes that would overflow the seconds", head + "6 99999999 4 4"},
        {"a huge size", head + "6 10 99999999999999999999 4"},
        {"a size that is not a number", head + "6 10 four 4"},
        {"a cell list cut short", head + "6 10 4 4 1 1 1 1 1 1 1"},
        {"a negative cell code", head + "6 10 3 3 1 1 1 1 -1 1 1 1 1"},
        {"a cell code beyond 32 bits", head + "6 10 3 3 1 1 1 1 4294967296 1 1 1 1"},
        {"a cell code with trailing text", head + "6 10 3 3 1 1 1 1 1x 1 1 1 1"},
        {"the body missing", head},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        std::string error;
        SceneLevel level;
        // 42 is above the 16 rows the reader accepts, so it survives only if a refused section
        // leaves the caller's rows unwritten.
        level.rows = 42;
        ASSERT_TRUE(readSceneHeader(in, 1, error)) << c.name;
        EXPECT_FALSE(readSceneSection(in, 1, level, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(level.rows, 42) << c.name;
    }
}

TEST(SceneFile, ReadingStopsAtTheEndOfTheGrid) {
    // The 3 by 3 grid must consume exactly nine codes; a tenth read would swallow the token that
    // follows.
    std::istringstream in("ZVT1 1 0 0 " + section(1, 3, 3) + "next-token");
    std::string error;
    SceneLevel level;
    ASSERT_TRUE(readSceneHeader(in, 1, error));
    ASSERT_TRUE(readSceneSection(in, 1, level, error)) << error;
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "next-token");
}

namespace {

// The damaged bytes reach the message escaped and cut short: a terminal shows them as text.
TEST(SceneFile, MessagesQuoteTheDamagedBytesEscaped) {
    const std::string head = "ZVT1 1 0 0 " + std::to_string(kSectionMarker + 1) + " ";
    struct Case {
        const char* name;
        std::string text;
        std::string quoted;
    };
    // The explicit length 6 keeps the leading zero byte, which would otherwise end the string at
    // once. The 500 bytes of the size case would take 2000 characters at four per escape, so the
    // message has to cut them.
    const Case cases[] = {
        {"an unknown format", std::string("\x00\xff\x1b[2J", 6) + " 1 0 0", "\\x00\\xFF\\x1B[2J"},
        {"a header number", "ZVT1 3\x07 0 0", "found \"3\\x07\""},
        {"a cell code", head + "6 10 3 3 1 1 1 1 \x01\x02 1 1 1 1", "found \"\\x01\\x02\""},
        {"a size", head + "6 10 " + std::string(500, '\xee') + " 3", "..."},
        {"the file's end", head + "6 10 3 3 1 1", "the file ends there"},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.text, 1);
        ASSERT_FALSE(p.ok) << c.name;
        EXPECT_NE(p.error.find(c.quoted), std::string::npos) << c.name << ": " << p.error;
        EXPECT_LT(p.error.size(), 160u) << c.name << ": " << p.error;
        for (const char ch : p.error) {
            // Works for signed and unsigned char: a raw 0xEE is either negative and fails the
            // lower bound, or 238 and fails the upper one.
            EXPECT_TRUE(ch >= 0x20 && ch <= 0x7e) << c.name << ": raw byte " << int(ch);
        }
    }
}

}  // namespace
