// Pointer input on a scene's cells the way play delivers it: the event latched as the pointer
// bridge latches it, then one cycle's input handling, which consumes it. The scene tests and the
// frame benches build their chains with these.
#pragma once

#include <functional>

class GameScene;
class QPoint;

// The screen centre of a cell.
QPoint cellCentreOf(const GameScene& scene, int row, int column);
void pressCell(GameScene& scene, int row, int column);
void dragCell(GameScene& scene, int row, int column);
// Releases the pointer where nothing is (the chain ends wherever it is let go).
void releasePointer(GameScene& scene);
// The same gesture through the frame pump: presses on (row, first) and drags along the row to
// (row, last), with one call of frame after each event to deliver it. The pointer stays down.
void dragAlongRow(GameScene& scene, int row, int first, int last,
                  const std::function<void()>& frame);
