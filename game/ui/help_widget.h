// The help screen of the main menu: two pages of instructions ("How to play" and "Targets") with
// the item and target pictures, a page button that flips between them and a back button that
// returns the menu to its main page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/toolkit/pixmap.h"
#include "game/toolkit/widget.h"

class MenuWidget;
class QButton;
class QPageButton;

class HelpWidget : public QWidget {
    // The buttons and switches of the screen, deleted with it; declared first, as the members
    // below are made into it.
    std::vector<std::unique_ptr<QWidget>> parts_;

  public:
    enum HelpPage { HowToPlay = 0, Targets = 1 };

    HelpWidget(MenuWidget* menu, QWidget* parent);

    // Places the screen, then its back and page buttons inside it.
    void setGeometory(int x, int y, int w, int h) override;
    void paint(QPainter& painter) override;
    // Back button: the menu's main page; page button: the other help page.
    void mousePressEvent(QMouseEvent const& event) override;
    void setBackButtonPixmap(std::string const& path);

    QButton* backButton = nullptr;      // a part
    MenuWidget* menu = nullptr;         // owner
    QPageButton* pageButton = nullptr;  // a part
    QPixmap panelImage;
    int32_t helpPage = HowToPlay;

  protected:
    // Makes part one of the screen's parts; returns it.
    template <class Part>
    Part* own(Part* part) {
        parts_.emplace_back(part);
        return part;
    }

  private:
    void paintFrame(QPainter& painter) const;
    void paintHowToPlay(QPainter& painter) const;
    void paintTargets(QPainter& painter) const;
};
