// A field laid by hand for the scene tests and the frame benches: every cell a field cell.
#pragma once

#include <functional>

class GameScene;

// Replaces the scene's field by rows x columns field cells, each holding an idle item of the kind
// kindAt gives for its cell.
void layFullField(GameScene& scene, int rows, int columns,
                  const std::function<int(int row, int column)>& kindAt);
// Gives row 3, columns 2 to 4 of the inner 6 x 6 of an 8 x 8 field one colour and the cells
// around them others: the board's one chain.
void layRunOfThree(GameScene& scene);
