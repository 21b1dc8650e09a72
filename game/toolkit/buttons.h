// The picture buttons: QButton (one picture stretched over its geometry), QSwitch (an "on" and an
// "off" picture with a text on top) and QPageButton (a picture per page index). Pictures are
// loaded single-sprite and stay alive until the process ends: nothing releases them.
#pragma once

#include <string>

#include "game/toolkit/widget.h"

class QPixmap;

class QButton : public QWidget {
  public:
    explicit QButton(QObject* parent = nullptr);

    // Loads path into a new pixmap, which becomes the picture; the old one is not released.
    void setPixmap(const std::string& path);
    // Nothing when hidden; the picture stretched over the geometry, or without one a drawRect,
    // which shows nothing.
    void paint(QPainter& painter) override;

    QPixmap* picture = nullptr;
    // The name the button is known by to scripts and bots: its picture's file name without the
    // folder and the extension ("pause"), or a switch's text.
    std::string touchName;

  protected:
    // Draws pixmap, when there is one, stretched over the geometry.
    void paintStretched(QPainter& painter, const QPixmap* pixmap) const;
};

class QSwitch : public QButton {
  public:
    QSwitch(QObject* parent, const std::string& text);

    // Loads the "off" picture as setPixmap loads the "on" one.
    void setPixmap2(const std::string& path);
    void setState(bool on) { state = on; }
    // Drawn even when hidden: the picture of the state when there is one, then the text
    // centred in the geometry.
    void paint(QPainter& painter) override;

    bool state = false;
    std::string text;
    QPixmap* picture2 = nullptr;  // the "off" picture; picture is the "on" one
};

class QPageButton : public QButton {
  public:
    explicit QPageButton(QObject* parent = nullptr);

    // Loads the second picture as setPixmap loads the first.
    void setPixmap2(const std::string& path);
    void setPageIndex(int index) { pageIndex = index; }
    // Nothing when hidden; page 0 draws the picture, page 1 the second picture, any other
    // nothing.
    void paint(QPainter& painter) override;

    QPixmap* picture2 = nullptr;
    int pageIndex = 0;
};
