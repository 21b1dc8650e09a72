// A headless main layer with a world of the scaler, the image stock over generated pictures, a
// sound engine and the loaded profile store (sound on), and a record of what happened in order:
// slots reached by a Receiver, "sound" and "menu" trace events. Also reads back the visible text
// labels and the sprites of a pixmap.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/draw_list.h"
#include "engine/core/text_label.h"
#include "game/core/qobject.h"
#include "game/toolkit/pixmap.h"
#include "game/toolkit/widget.h"
#include "tests/game/support/world_fixture.h"

// Logs each slot it receives into the fixture's event list ("slot N") and then runs onSlot.
class Receiver : public QObject {
  public:
    void executeSlot(int slot) override;
    std::function<void(int)> onSlot;
};

class MenuWidget;

class UiFixture : public WorldFixture {
  public:
    // "slot N", "sound id=N" and "menu active=A idle=I page=P", in order.
    static std::vector<std::string> events;

  protected:
    UiFixture();
    ~UiFixture() override;

    // Rebuilds the scaler for a w x h screen; call before building what depends on it.
    static void rescale(int w, int h);

    // A press at p, as the game widget hands it to the menu.
    static void pressMenu(MenuWidget* menu, const QPoint& p);
    // The centre of a widget's geometry.
    static QPoint centreOf(const QWidget* w);

    // The strings of the visible text labels, back to front.
    std::vector<std::string> texts() const;
    // The visible text labels showing exactly text.
    std::vector<const engine::TextLabel*> labelsOf(const std::string& text) const;
    // Visible sprites showing the pixmap's texture, back to front.
    std::vector<engine::DrawCommand> quadsOf(const QPixmap& pixmap) const;

    Receiver receiver;
};
