// Rectangles, rounded rectangles and circles reach only the primitive calls, which draw nothing:
// no sprite or label appears, and the primitive colour is what it was before the call.
#include <gtest/gtest.h>

#include <functional>

#include "game/media/iw2d.h"
#include "game/toolkit/painter.h"
#include "tests/game/toolkit/toolkit_fixture.h"

namespace {

class PainterPrimitiveTest : public ToolkitFixture {};

TEST_F(PainterPrimitiveTest, PrimitivesShowNothingAndRestoreTheColour) {
    const QRect r(10, 20, 100, 40);
    const QBrush brush(QColor(Qt::yellow));
    const QPen pen(Qt::green, 2.0);
    // The lambdas hold references to r, brush and pen, so those locals must be declared before
    // this array and live as long as it does.
    const std::function<void(QPainter&)> calls[] = {
        [&](QPainter& p) { p.drawRect(r); },
        [&](QPainter& p) { p.drawRect(10, 20, 100, 40); },
        [&](QPainter& p) { p.drawRoundedRect(r, 10.0, 10.0); },
        [&](QPainter& p) { p.drawRoundedRect(10, 20, 100, 40, 10.0, 5.0, Qt::RelativeSize); },
        [&](QPainter& p) { p.fillRoundedRect(r, 10.0, 10.0); },
        [&](QPainter& p) { p.fillRoundedRect(10, 20, 100, 40, 1.0, 1.0); },
        [&](QPainter& p) { p.drawRoundRect(r, brush, pen); },
        [&](QPainter& p) { p.fillCircle(r, brush); },
        [&](QPainter& p) { p.fillCircle(r, QBrush()); },
        [&](QPainter& p) { p.fillRect(r, brush); },
        [&](QPainter& p) { p.drawImage(r, QImage(4, 4, QImage::Format_ARGB32)); },
    };
    // The colour is set to this value again before each call, so a call that changed it would fail
    // under its own index and not disturb the next one.
    const unsigned int before = 0x12345678u;
    int index = 0;
    for (const auto& call : calls) {
        // Each call runs once with the painter's default pen and brush and once with both set. A
        // new painter per pass keeps the styles from leaking into the unstyled pass.
        for (bool styled : {false, true}) {
            QPainter painter;
            painter.setOpacity(0.5);
            if (styled) {
                painter.setBrush(brush);
                painter.setPen(pen);
            }
            Iw2DSetColour(before);
            call(painter);
            EXPECT_EQ(Iw2DGetColour(), before) << "call " << index;
        }
        ++index;
    }
    // Nothing in the loop hides sprites, so this single check covers all 22 passes.
    EXPECT_TRUE(visible().empty());
}

}  // namespace
