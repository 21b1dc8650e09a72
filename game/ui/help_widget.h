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
    // How the screen is laid out: the design's; the same with larger buttons where the window
    // shows it smaller; narrower and taller, its text reflowed, where the design's would not read
    // (upright phones); or wider and lower (sideways phones).
    enum Arrangement { Design, Roomy, Narrow, Wide };

    HelpWidget(MenuWidget* menu, QWidget* parent);

    // Places the screen's corner, then arranges it.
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
    // The arrangement of the latest paint (or placement).
    Arrangement arrangement() const { return arrangement_; }

  protected:
    // Chooses the arrangement for the window and lays the screen and its controls out in it,
    // from the screen's corner; each paint does it first, so a window that changed shape gets
    // its own.
    virtual void arrange();
    Arrangement arrangement_ = Design;
    QPoint corner_;  // where the screen was placed

    // Makes part one of the screen's parts; returns it.
    template <class Part>
    Part* own(Part* part) {
        parts_.emplace_back(part);
        return part;
    }

  private:
    static Arrangement arrangementFor(const QPoint& corner);
    void paintFrame(QPainter& painter) const;
    void paintHowToPlay(QPainter& painter) const;
    void paintTargets(QPainter& painter) const;
};
