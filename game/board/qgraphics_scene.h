// The scene's toolkit base: a plain QObject that the game scene derives from, and the pointer
// event the scene's press, move and release handlers take.
#pragma once

#include "game/core/qobject.h"
#include "game/toolkit/geometry.h"

class QGraphicsSceneMouseEvent {
  public:
    explicit QGraphicsSceneMouseEvent(const QPoint& position) : position_(position) {}
    // Design pixels, origin top left.
    QPoint scenePos() const { return position_; }
    QPoint pos() const { return position_; }

  private:
    QPoint position_;
};

class QGraphicsScene : public QObject {
  public:
    explicit QGraphicsScene(QObject* parent = nullptr) : QObject(parent) {}
};
