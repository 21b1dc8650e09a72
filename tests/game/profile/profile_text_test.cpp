// The stored text's field reader and writer: what a damaged or hostile text yields, and that the
// writer never produces a text that reads back wrong.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ostream>
#include <string>

#include "game/profile/profile_text.h"

namespace {

// Every read in these tests starts from this record, so a field still holding its value here was
// not written by the reader. Some case texts repeat a start value, such as the 1 in second place,
// and there only the returned count tells a read field from an untouched one.
constexpr int kStart[kProfileFieldCount] = {1, 1, 1, 0, 3, 1};

struct ReadCase {
    const char* text;
    int read;
    int values[kProfileFieldCount];
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ProfileTextReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileTextReadTest, FieldsUpToTheFirstUnreadableOneAreTaken) {
    const ReadCase& c = GetParam();
    int values[kProfileFieldCount];
    std::memcpy(values, kStart, sizeof(values));
    EXPECT_EQ(readProfileFields(c.text, values), c.read);
    // All six fields are compared, not just those read: "1,0,12" returns 3 and must leave 0, 3, 1
    // in the last three.
    for (int i = 0; i < kProfileFieldCount; ++i) {
        EXPECT_EQ(values[i], c.values[i]) << "field " << i + 1;
    }
}

// Spaces and a sign may stand before a number, but a space after one ends the reading: "7 ," still
// counts the 7 and stops there. Whatever follows the sixth number is ignored.
INSTANTIATE_TEST_SUITE_P(
    Texts, ProfileTextReadTest,
    ::testing::Values(
        ReadCase{"0,1,7,1234,9,6", 6, {0, 1, 7, 1234, 9, 6}},
        ReadCase{"1,0,12", 3, {1, 0, 12, 0, 3, 1}}, ReadCase{"", 0, {1, 1, 1, 0, 3, 1}},
        ReadCase{"letters", 0, {1, 1, 1, 0, 3, 1}}, ReadCase{"0,1,x,50,9,6", 2, {0, 1, 1, 0, 3, 1}},
        ReadCase{"0,1,,50,9,6", 2, {0, 1, 1, 0, 3, 1}},
        ReadCase{"0;1,7,50,9,6", 1, {0, 1, 1, 0, 3, 1}},
        ReadCase{"0,1,7 ,50,9,6", 3, {0, 1, 7, 0, 3, 1}},
        ReadCase{" 0, 1,+7,-50,9,6tail", 6, {0, 1, 7, -50, 9, 6}},
        ReadCase{"0,1,7,50,9,6,8,8", 6, {0, 1, 7, 50, 9, 6}},
        // Numbers beyond int end the reading like letters do.
        ReadCase{"0,1,2147483648,50,9,6", 2, {0, 1, 1, 0, 3, 1}},
        ReadCase{"0,1,7,-2147483649,9,6", 3, {0, 1, 7, 0, 3, 1}},
        ReadCase{"0,1,7,99999999999999999999999,9,6", 3, {0, 1, 7, 0, 3, 1}},
        ReadCase{"0,1,2147483647,-2147483648,9,6", 6, {0, 1, INT_MAX, INT_MIN, 9, 6}}));

TEST(ProfileTextTest, NullTextReadsNothing) {
    int values[kProfileFieldCount];
    std::memcpy(values, kStart, sizeof(values));
    EXPECT_EQ(readProfileFields(nullptr, values), 0);
    EXPECT_EQ(values[4], 3);
}

TEST(ProfileTextTest, WrittenTextHasNoSpacesAndFillsAZeroedBuffer) {
    const int values[kProfileFieldCount] = {0, 1, 7, 1234, 9, 6};
    char buffer[kProfileTextSize];
    // Non-zero filler lets the loop below tell zeros the writer put there from bytes it left
    // alone.
    std::memset(buffer, 'x', sizeof(buffer));
    writeProfileFields(values, buffer);
    EXPECT_STREQ(buffer, "0,1,7,1234,9,6");
    for (size_t i = std::strlen(buffer); i < kProfileTextSize; ++i) {
        ASSERT_EQ(buffer[i], '\0') << "byte " << i;
    }
}

TEST(ProfileTextTest, ATextTooLongForTheBufferKeepsOnlyWholeFields) {
    // Six numbers of eleven characters need 71: the last field does not fit and is left out.
    const int values[kProfileFieldCount] = {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN};
    char buffer[kProfileTextSize];
    writeProfileFields(values, buffer);
    EXPECT_EQ(buffer[kProfileTextSize - 1], '\0');
    // Five numbers and four commas make 59 characters, with no comma left dangling where the sixth
    // was dropped.
    EXPECT_EQ(std::string(buffer), "-2147483648,-2147483648,-2147483648,-2147483648,-2147483648");
    int back[kProfileFieldCount];
    std::memcpy(back, kStart, sizeof(back));
    EXPECT_EQ(readProfileFields(buffer, back), 5);
    EXPECT_EQ(back[4], INT_MIN);
    // The field that was left out keeps its start value on the way back.
    EXPECT_EQ(back[5], 1);
}

}  // namespace
