/*
 * Lays boards for tests by writing new items straight into the scene's cells.
 */
#include "tests/game/scene/full_field.h"

#include "game/board/game_item.h"
#include "game/scene/game_scene.h"

void layFullField(GameScene& scene, int rows, int columns,
                  const std::function<int(int row, int column)>& kindAt) {
    for (PlaceInfo& cell : scene.cells) {
        // Freed before the reset below, which would lose the pointer.
        delete cell.item;
        cell = PlaceInfo();
    }
    scene.rows = rows;
    scene.columns = columns;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            PlaceInfo& cell = scene.place(r, c);
            cell.flags = FieldCell;
            cell.item = new GameItem(static_cast<unsigned char>(kindAt(r, c)));
        }
    }
}

void layRunOfThree(GameScene& scene) {
    for (int r = 1; r < 7; ++r) {
        for (int c = 1; c < 7; ++c) {
            PlaceInfo& cell = scene.place(r, c);
            delete cell.item;
            // The surrounding cells get kinds 1 to 5, and side neighbours differ because r + c
            // changes by one: (2, 3) gets 1 and (2, 4) gets 2.
            cell.item = new GameItem(
                static_cast<unsigned char>(r == 3 && c >= 2 && c <= 4 ? 0 : 1 + (r + c) % 5));
        }
    }
}
