// The help screen of the main menu: two pages of instructions ("How to play" and "Targets") with
// the item and target pictures, a page button that flips between them and a back button that
// returns the menu to its main page.
#pragma once

#include <cstdint>
#include <string>

#include "game/toolkit/widget.h"

class MenuWidget;
class QButton;
class QPageButton;
class QPixmap;

class HelpWidget : public QWidget {
  public:
    enum HelpPage { HowToPlay = 0, Targets = 1 };

    HelpWidget(MenuWidget* menu, QWidget* parent);
    // Deletes the buttons and the panel image.
    ~HelpWidget() override;

    // Places the screen, then its back and page buttons inside it.
    void setGeometory(int x, int y, int w, int h) override;
    void paint(QPainter& painter) override;
    // Back button: the menu's main page; page button: the other help page.
    void mousePressEvent(QMouseEvent const& event) override;
    void setBackButtonPixmap(std::string const& path);

    QButton* backButton = nullptr;      // owned
    MenuWidget* menu = nullptr;         // owner
    QPageButton* pageButton = nullptr;  // owned
    QPixmap* panelImage = nullptr;      // owned
    int32_t helpPage = HowToPlay;

  private:
    void paintFrame(QPainter& painter) const;
    void paintHowToPlay(QPainter& painter) const;
    void paintTargets(QPainter& painter) const;
};
