// A board for the tool tests: a headless main layer with a world of the scaler, the image stock,
// a sound engine with sound on, the hint manager, the particle control and the tool set, and a
// bare scene whose field the test lays out. Also records the sound ids played, in order.
#pragma once

#include <string>
#include <vector>

#include "game/board/iscene.h"
#include "game/effects/base_item.h"
#include "game/tools/game_tool.h"
#include "game/tools/tool_set.h"
#include "tests/game/support/world_fixture.h"

class ToolsFixture : public WorldFixture {
  public:
    static std::vector<int> sounds;

  protected:
    ToolsFixture();
    ~ToolsFixture() override;

    // A rows x columns field of cells with the field bit; no items.
    void layOutField(int rows, int columns);
    // Puts an item of kind into the cell, in the given state.
    GameItem* put(int row, int col, int kind, int state = GameItem::Idle);
    // Kinds of the cells' items row by row, -1 for an empty cell, over the laid-out field.
    std::vector<int> kinds() const;
    // Whether the cell's item has its death scheduled.
    bool removed(int row, int col) const;
    // Clears the counted marks, as the removal step of a game cycle does.
    void endCycle();
    // Fills the bar with the given tool current, ready to be used.
    void makeAvailable(int toolIndex);
    // Touches the current tool's icon.
    bool touchIcon();
    // The set's tool of that index as its own kind.
    template <class Tool>
    Tool* toolOf(ToolSet::ToolIndex index) const {
        return dynamic_cast<Tool*>(tools->tool(index));
    }
    // The picture popups, in list order.
    std::vector<const PixmapItem*> pixmapPopups() const;

    IScene board;
    ToolSet* tools = nullptr;  // the world's
};
