// QRect's particular edge semantics (bottom one past the last row, far edges inside, setLeft
// keeping the right edge, adjusted growing the size) and QPoint's value operations.
#include <gtest/gtest.h>

#include <functional>

#include "game/toolkit/geometry.h"

namespace {

::testing::AssertionResult sameRect(const QRect& a, const QRect& b) {
    // A mismatch prints both rectangles as x, y, width, height, so a failing table row shows which
    // of the four numbers is off.
    if (a == b) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x() << ", " << a.y() << ", " << a.width()
                                         << ", " << a.height() << ") instead of (" << b.x() << ", "
                                         << b.y() << ", " << b.width() << ", " << b.height() << ")";
}

TEST(QRectTest, EdgesAndCorners) {
    const QRect r(5, 7, 10, 20);
    EXPECT_EQ(r.left(), 5);
    EXPECT_EQ(r.top(), 7);
    EXPECT_EQ(r.bottom(), 27);  // y + height, not y + height - 1
    EXPECT_EQ(r.topLeft(), QPoint(5, 7));
    // bottomLeft() uses the last row inside, 7 + 20 - 1 = 26, one less than bottom() returns, so
    // the two are not interchangeable.
    EXPECT_EQ(r.bottomLeft(), QPoint(5, 26));
    // Each half is added to the near edge: 5 + 10 / 2 = 10 and 7 + 20 / 2 = 17.
    EXPECT_EQ(r.center(), QPoint(10, 17));
    // Odd sizes round the half down.
    EXPECT_EQ(QRect(0, 0, 7, 5).center(), QPoint(3, 2));
    EXPECT_TRUE(sameRect(QRect(QPoint(5, 7), QSize(10, 20)), r));
    EXPECT_TRUE(sameRect(QRect(), QRect(0, 0, 0, 0)));
}

// One row of the table. The change works in place on a copy of start, which is why the adjusted
// case has to assign its returned rectangle back.
struct ChangeCase {
    const char* name;
    QRect start;
    std::function<void(QRect&)> change;
    QRect expected;
};

TEST(QRectTest, ChangesKeepWhatTheyShould) {
    // With left 5 and width 10 the right edge is 15, so setLeft(0) gives width 15 and setLeft(8)
    // gives 7. moveCenter to 10 with size 7 x 9 puts the corner at 10 - 3 = 7 and 10 - 4 = 6.
    // adjusted(1, 2, 3, 4) adds the last two numbers straight to the size, 10 + 3 and 10 + 4,
    // without taking off the shift of the corner.
    const ChangeCase cases[] = {
        {"setLeft keeps the right edge",
         {5, 5, 10, 10},
         [](QRect& r) { r.setLeft(0); },
         {0, 5, 15, 10}},
        {"setLeft inwards shrinks", {5, 5, 10, 10}, [](QRect& r) { r.setLeft(8); }, {8, 5, 7, 10}},
        {"setTop keeps the height", {5, 5, 10, 10}, [](QRect& r) { r.setTop(0); }, {5, 0, 10, 10}},
        {"setWidth", {5, 5, 10, 10}, [](QRect& r) { r.setWidth(3); }, {5, 5, 3, 10}},
        {"moveLeft keeps the width",
         {5, 5, 10, 10},
         [](QRect& r) { r.moveLeft(-2); },
         {-2, 5, 10, 10}},
        {"moveTop keeps the height",
         {5, 5, 10, 10},
         [](QRect& r) { r.moveTop(30); },
         {5, 30, 10, 10}},
        {"moveTo", {5, 5, 10, 10}, [](QRect& r) { r.moveTo(QPoint(1, 2)); }, {1, 2, 10, 10}},
        {"moveCenter",
         {5, 5, 10, 10},
         [](QRect& r) { r.moveCenter(QPoint(0, 0)); },
         {-5, -5, 10, 10}},
        {"moveCenter with odd sizes",
         {5, 5, 7, 9},
         [](QRect& r) { r.moveCenter(QPoint(10, 10)); },
         {7, 6, 7, 9}},
        {"adjusted adds to the size",
         {5, 5, 10, 10},
         [](QRect& r) { r = r.adjusted(1, 2, 3, 4); },
         {6, 7, 13, 14}},
    };
    for (const ChangeCase& c : cases) {
        QRect r = c.start;
        c.change(r);
        EXPECT_TRUE(sameRect(r, c.expected)) << c.name;
    }
}

TEST(QRectTest, ContainsCountsEveryEdgeAsInside) {
    struct Case {
        QPoint p;
        bool inside;
    };
    // A width of 10 accepts x from 0 to 10, eleven values; 11 and -1 are the first ones outside.
    const QRect r(0, 0, 10, 10);
    const Case cases[] = {
        {{0, 0}, true},    {{10, 10}, true},  {{10, 0}, true},  {{0, 10}, true},  {{5, 5}, true},
        {{11, 10}, false}, {{10, 11}, false}, {{-1, 0}, false}, {{0, -1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x() << ", " << c.p.y();
        EXPECT_EQ(r.contains(c.p, true), c.inside) << "proper is ignored";
    }
}

TEST(QPointTest, ValueOperations) {
    EXPECT_TRUE(QPoint().isNull());
    // One nonzero coordinate is enough to make a point non-null.
    EXPECT_FALSE(QPoint(0, 1).isNull());
    EXPECT_FALSE(QPoint(1, 0).isNull());
    EXPECT_EQ(QPoint(1, 2) + QPoint(10, -20), QPoint(11, -18));
    EXPECT_NE(QPoint(1, 2), QPoint(2, 1));
    EXPECT_EQ(QSize(), QSize(0, 0));
}

}  // namespace
