// QWidget: a rectangle in design pixels with a visibility flag on top of QObject. It does no
// layout, event routing or repaint scheduling: its owner places it, calls paint during a repaint
// and asks contains on a press.
#pragma once

#include "game/core/qobject.h"
#include "game/toolkit/geometry.h"
#include "game/toolkit/mouse_event.h"

class QPainter;

class QWidget : public QObject {
  public:
    // Registers with the parent as QObject does; visible.
    explicit QWidget(QObject* parent = nullptr);

    virtual void setGeometory(int x, int y, int w, int h);
    // Does nothing; subclasses draw here.
    virtual void paint(QPainter& painter);
    // Does nothing; subclasses react here.
    virtual void mousePressEvent(const QMouseEvent& event);

    QRect geometory() const { return geometry; }
    // Sets the position, keeping the size.
    void move(int x, int y);
    int x() const { return geometry.x(); }
    int y() const { return geometry.y(); }
    int width() const { return geometry.width(); }
    int height() const { return geometry.height(); }
    void show() { visible = true; }
    void hide() { visible = false; }
    bool isVisible() const { return visible; }
    // False when hidden; otherwise QRect::contains on the geometry (all edges inside).
    bool contains(const QPoint& p) const;

    bool visible = true;
    QRect geometry;
};
