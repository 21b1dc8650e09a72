// UTF-8 decoding of well-formed text and of every kind of malformed sequence.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/utf8.h"

namespace {

// Decodes byte strings and compares the whole list of code points, with R as the replacement
// character expected for malformed input. All cases run through one parameterized test, and a
// case's name serves both as the test's name and in its messages.
constexpr uint32_t R = engine::kReplacementCharacter;

struct Utf8Case {
    const char* name;
    // A std::string can hold a zero byte, but only if built with an explicit length, as the
    // nul_inside case does.
    std::string bytes;
    std::vector<uint32_t> codepoints;
};

void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.name;
}

class Utf8Decode : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decode, GivesTheCodePoints) {
    EXPECT_EQ(engine::decodeUtf8(GetParam().bytes), GetParam().codepoints);
}

// The number of replacements depends on how far a sequence was valid. In e0 80 af the second byte
// is already not allowed after e0, so all three bytes fail one by one; e2 82 is a valid beginning,
// so it yields a single replacement when 'z' cuts it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    ::testing::Values(Utf8Case{"empty", "", {}}, Utf8Case{"ascii", "Hi!\n", {'H', 'i', '!', '\n'}},
                      Utf8Case{"every_length",
                               "\x7f\xc2\x80\xe2\x82\xac\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf",
                               {0x7F, 0x80, 0x20AC, 0x1F600, 0x10FFFF}},
                      Utf8Case{"lone_continuation", "a\x80z", {'a', R, 'z'}},
                      Utf8Case{"bytes_that_never_appear", "\xc0\xc1\xf5\xff", {R, R, R, R}},
                      Utf8Case{"overlong_two_byte", "\xc0\xaf", {R, R}},
                      Utf8Case{"overlong_three_byte", "\xe0\x80\xaf", {R, R, R}},
                      Utf8Case{"surrogate", "\xed\xa0\x80", {R, R, R}},
                      Utf8Case{"past_the_last_code_point", "\xf4\x90\x80\x80", {R, R, R, R}},
                      // A cut sequence is one replacement, and the byte that cut it is read afresh.
                      Utf8Case{"cut_by_ascii", "\xe2\x82z", {R, 'z'}},
                      Utf8Case{"cut_by_a_new_lead", "\xf0\x9f\x98\xc3\xa9", {R, 0xE9}},
                      Utf8Case{"cut_at_the_end", "ok\xf0\x9f", {'o', 'k', R}},
                      Utf8Case{"nul_inside", std::string("a\0b", 3), {'a', 0, 'b'}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
