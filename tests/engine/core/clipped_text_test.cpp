// Outside text in messages: long words cut whole characters, raw bytes escaped and cut whole
// escapes, never past the limit.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/clipped_text.h"

namespace {

TEST(EscapedExcerpt, ShowsEveryByteAsPrintableTextWithinTheLimit) {
    struct Case {
        const char* name;
        std::string bytes;
        size_t limit;
        std::string shown;
    };
    const Case cases[] = {
        {"plain text", "ZVT9 levels", 60, "ZVT9 levels"},
        {"nothing", "", 60, ""},
        {"control bytes and NUL", std::string("a\0\x1b[31m\x07", 8), 60, "a\\x00\\x1B[31m\\x07"},
        {"bytes above ASCII and DEL", "\xff\xfe\x7f", 60, "\\xFF\\xFE\\x7F"},
        {"UTF-8 is bytes too", "\xc3\xa9", 60, "\\xC3\\xA9"},
        {"a quote and a backslash", "a\"b\\c", 60, "a\\\"b\\\\c"},
        {"exactly the limit", std::string(60, 'x'), 60, std::string(60, 'x')},
        {"one over the limit", std::string(61, 'x'), 60, std::string(57, 'x') + "..."},
        {"a long binary run", std::string(1000, '\x01'), 60,
         [] {
             std::string s;
             for (int i = 0; i < 14; ++i) {
                 s += "\\x01";
             }
             return s + "...";
         }()},
        // An escape that does not fit is left out whole, never cut inside.
        {"an escape at the cut",
         "abcdefg\x02"
         "zzzz",
         12, "abcdefg..."},
        {"the last escape may fill the room", "abcdefgh\x03", 12, "abcdefgh\\x03"},
        {"a limit below the ellipsis", "abcdef", 2, ".."},
    };
    for (const Case& c : cases) {
        const std::string shown = escapedExcerpt(c.bytes, c.limit);
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_LE(shown.size(), c.limit) << c.name;
        for (const char ch : shown) {
            EXPECT_TRUE(ch >= 0x20 && ch <= 0x7e) << c.name << ": byte " << int(ch);
        }
    }
}

TEST(ClippedWord, CutsWholeCharactersAndMarksTheCut) {
    EXPECT_EQ(clipped("short"), "short");
    EXPECT_EQ(clipped(std::string(64, 'a')), std::string(64, 'a'));
    EXPECT_EQ(clipped(std::string(65, 'a')), std::string(64, 'a') + "\u2026");
    // "é" is two bytes; a cut after its first byte keeps the whole character out.
    EXPECT_EQ(clipped("abc\u00e9", 4), "abc\u2026");
    EXPECT_EQ(clipped("abcdef", 3), "abc\u2026");
}

}  // namespace
