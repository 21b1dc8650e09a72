/*
 * Prepares a small board and a tool set for tests that call the tools directly. Construction
 * registers the pictures, builds the world and then starts listening to the trace; destruction
 * stops listening. A test lays out the field first, puts items into it and makes a tool available,
 * then touches its icon and reads back kinds, removals, popups and sounds. The sound list is
 * static, so it is shared by all tests and emptied for each one.
 */
#include "tests/game/tools/tools_fixture.h"

#include "game/core/trace.h"
#include "game/profile/player_info.h"

std::vector<int> ToolsFixture::sounds;

namespace {

// The sink is a plain function without access to a fixture object, which is why the list it fills
// is static. The id is the event's first field, so a sound event without fields is skipped.
void recordSound(const char* event, const TraceField* fields, size_t count) {
    if (std::string(event) == "sound" && count > 0) {
        ToolsFixture::sounds.push_back(static_cast<int>(fields[0].number));
    }
}

// The tool icons, the item pictures of the stock and the sparkle pictures.
const char* const kPictures[] = {
    "clock.png",  "star.png",   "bomb.png",   "random.png", "bolt.png",
    "cross.png",  "twins.png",  "item1.png",  "item2.png",  "item3.png",
    "item4.png",  "item5.png",  "item6.png",  "flare1.png", "flare2.png",
    "flare3.png", "flare4.png", "flare5.png", "flare6.png", "flare7.png",
};

}  // namespace

ToolsFixture::ToolsFixture() {
    for (const char* name : kPictures) {
        headless.addPicture(name, 48, 48);
    }
    // The pictures are already registered when the world with its image stock is built.
    buildWorld(GameWorld::kScaling | GameWorld::kPictures | GameWorld::kSound | GameWorld::kHints |
               GameWorld::kParticles | GameWorld::kTools);
    tools = toolset;
    // Drops the ids left by the previous test; the sink is set last, so sounds traced while the
    // world is built are not recorded.
    sounds.clear();
    setTraceSink(recordSound);
}

ToolsFixture::~ToolsFixture() {
    setTraceSink(nullptr);
}

void ToolsFixture::layOutField(int rows, int columns) {
    board.rows = rows;
    board.columns = columns;
    // Positions are set for the largest board, but only the requested cells get the field bit.
    // Cell (2, 3) lies at x 40 + 150 = 190, y 100 + 100 = 200.
    for (int r = 0; r < IScene::kMaxRows; ++r) {
        board.rowY[r] = board.itemRowY[r] = 100 + 50 * r;
    }
    for (int c = 0; c < IScene::kMaxColumns; ++c) {
        board.columnX[c] = board.itemColumnX[c] = 40 + 50 * c;
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            board.place(r, c).flags = FieldCell;
        }
    }
}

GameItem* ToolsFixture::put(int row, int col, int kind, int state) {
    auto* item = new GameItem(static_cast<unsigned char>(kind));
    item->state = state;
    // Replacing an item destroys the old one, so a pointer from an earlier put into this cell is
    // no longer valid.
    delete board.place(row, col).item;
    board.place(row, col).item = item;
    return item;
}

std::vector<int> ToolsFixture::kinds() const {
    std::vector<int> out;
    for (int r = 0; r < board.rows; ++r) {
        for (int c = 0; c < board.columns; ++c) {
            // Rows are kMaxColumns apart in the cell array, however few columns are laid out.
            const GameItem* item = board.cells[r * IScene::kMaxColumns + c].item;
            out.push_back(item ? item->kind : -1);
        }
    }
    return out;
}

bool ToolsFixture::removed(int row, int col) const {
    const GameItem* item = board.cells[row * IScene::kMaxColumns + col].item;
    // An empty cell counts as not removed.
    return item && item->state == GameItem::DeathScheduled;
}

void ToolsFixture::endCycle() {
    for (PlaceInfo& cell : board.cells) {
        cell.flags &= ~CountedMark;
    }
}

void ToolsFixture::makeAvailable(int toolIndex) {
    LevelPackInfo pack;
    pack.currentTool = toolIndex;
    tools->readProfile(&pack);
    tools->addScore(100);
}

bool ToolsFixture::touchIcon() {
    const QRect icon = tools->currentTool()->iconRect();
    // One pixel in from the corner, to be inside the icon rather than on its edge.
    return tools->checkMouseActions(QPoint(icon.x() + 1, icon.y() + 1));
}

std::vector<const PixmapItem*> ToolsFixture::pixmapPopups() const {
    std::vector<const PixmapItem*> out;
    for (const BaseItem* item : board.popups) {
        if (item->isPixmapItem()) {
            out.push_back(static_cast<const PixmapItem*>(item));
        }
    }
    return out;
}
