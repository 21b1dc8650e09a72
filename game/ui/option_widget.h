// The options screen of the main menu: on/off switch pairs for sound and music, the player's
// progress in the current level pack, and a back button to the menu's main page.
#pragma once

#include "game/ui/help_widget.h"

class QSwitch;

class OptionWidget : public HelpWidget {
  public:
    // The switch pairs start from the sound engine's sound and music flags.
    OptionWidget(MenuWidget* menu, QWidget* parent);

    void paint(QPainter& painter) override;
    // The back button, then the first switch under the point that changes a setting.
    void mousePressEvent(QMouseEvent const& event) override;

    QPixmap optionsPanelImage;
    // Parts of the screen.
    QSwitch* soundOnSwitch = nullptr;
    QSwitch* soundOffSwitch = nullptr;
    QSwitch* musicOnSwitch = nullptr;
    QSwitch* musicOffSwitch = nullptr;

  protected:
    // The design's column, a roomier column upright or two columns sideways.
    void arrange() override;

  private:
    // Sets the two switches of a pair to show the setting's new state.
    static void showPair(QSwitch* on, QSwitch* off, bool enabled);
    void switchSound(bool on);
    void switchMusic(bool on);
    void repaintMenu() const;
    void paintProgress(QPainter& painter) const;
};
