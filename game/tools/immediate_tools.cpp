// The tools that act when their icon is touched: the clock adds time at once; the mixer and the
// bolt run over ten slow game steps, shuffling or removing random idle items at each.
#include "game/board/iscene.h"
#include "game/core/random.h"
#include "game/core/sound_ids.h"
#include "game/tools/board_shuffle.h"
#include "game/tools/game_tool.h"

namespace {

constexpr int kClockSeconds = 80;

// Draws one entry of cells at random and takes it out.
int takeRandom(std::vector<int>& cells) {
    const size_t index = static_cast<size_t>(qrand()) % cells.size();
    const int number = cells[index];
    cells.erase(cells.begin() + static_cast<long>(index));
    return number;
}

// Advances a ten-step effect's counter; false once the effect is over (the counter is back at 0).
bool nextStep(int& step, int steps) {
    const int s = step;
    step = s + 1;
    if (s == steps) {
        step = 0;
        return false;
    }
    return true;
}

}  // namespace

ClockTool::ClockTool(int x, int y, int needed) : GameTool(x, y, needed, "clock") {
    describe("Clock", "Adds +60 seconds to the timer");
}

int ClockTool::checkToolClick() {
    if (scene) {
        scene->addTime(kClockSeconds);
    }
    finishStep(sound_id::kClock);
    return 1;
}

MixerTool::MixerTool(int x, int y, int needed) : GameTool(x, y, needed, "random") {
    describe("Mixer", "Randomly shuffles items in the field");
}

int MixerTool::checkToolClick() {
    if (!nextStep(step, kSteps)) {
        return 0;
    }
    shuffleIdleItems(pixmap);
    finishStep(sound_id::kMixer);
    return 1;
}

RandomKillTool::RandomKillTool(int x, int y, int needed) : GameTool(x, y, needed, "bolt") {
    describe("Bolt", "Randomly removes items from the field");
}

int RandomKillTool::checkToolClick() {
    if (!nextStep(step, kSteps)) {
        return 0;
    }
    std::vector<int> cells = eligibleCells();
    for (int kill = 0; kill < kKills && !cells.empty(); ++kill) {
        const int number = takeRandom(cells);
        const int row = number / IScene::kMaxColumns;
        const int col = number % IScene::kMaxColumns;
        scene->removeAndCountItem(row, col);
        popupAt(row, col, 0, 5, 5);
        popupAt(row, col, 0, -5, 5);
    }
    finishStep(sound_id::kRandomKill);
    return 1;
}
