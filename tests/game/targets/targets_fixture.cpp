// The targets test fixture: a world of the parts the manager reaches for, fresh for every test.
#include "tests/game/targets/targets_fixture.h"

#include <cmath>

#include "engine/core/texture.h"
#include "game/core/trace.h"
#include "game/media/surface.h"

// Static because the trace sink is a plain function with no fixture to write to. It outlives each
// test, so the constructor clears it.
std::vector<std::string> TargetsFixture::traced;

namespace {

void recordEvents(const char* event, const TraceField* fields, size_t count) {
    // Copied into a string so that the comparisons below look at the text and not at the pointer.
    const std::string name = event;
    // The first field only (a sound's pitch follows its id).
    if (count < 1 || (name != "target-filled" && name != "sound")) {
        return;
    }
    // Gives entries such as "sound id=13", the form the tests compare against.
    TargetsFixture::traced.push_back(name + " " + fields[0].key + "=" +
                                     std::to_string(fields[0].number));
}

}  // namespace

const std::vector<TargetPicture>& targetPictures() {
    static const std::vector<TargetPicture> pictures = [] {
        // No two pictures share a natural size, so a test can tell which file was loaded: green,
        // at index 3, is 73 by 71 when on and 73 by 72 when off.
        std::vector<TargetPicture> out = {
            {"target_base_on.png", 60, 61},   {"target_base_off.png", 60, 62},
            {"target_number_on.png", 60, 63}, {"target_number_off.png", 60, 64},
            {"target_faller_on.png", 60, 65}, {"target_faller_off.png", 60, 66},
        };
        const char* colours[] = {"blue", "yellow", "red", "green", "magenta", "cyan"};
        for (int i = 0; i < 6; ++i) {
            out.push_back({std::string("target_") + colours[i] + "_on.png", 70 + i, 71});
            out.push_back({std::string("target_") + colours[i] + "_off.png", 70 + i, 72});
        }
        return out;
    }();
    return pictures;
}

TargetsFixture::TargetsFixture(bool pictures) {
    if (pictures) {
        // Registered before the world is built, so the files are there for whatever loads them.
        for (const TargetPicture& p : targetPictures()) {
            headless.addPicture(p.name, p.w, p.h);
        }
    }
    buildWorld(GameWorld::kScaling | GameWorld::kSound | GameWorld::kTargets);
    sound = sndEngine;
    control = targetControl;
    traced.clear();
    // Installed after the world is built, so only events from the test itself are recorded.
    setTraceSink(recordEvents);
    hideAllSprites();
}

TargetsFixture::~TargetsFixture() {
    // This runs before the base destructor deletes the world, so nothing is recorded during the
    // teardown.
    setTraceSink(nullptr);
}

void TargetsFixture::adopt(std::initializer_list<GameTarget*> list) {
    for (GameTarget* target : list) {
        // The order continues from the targets already in the list, which holds the new ones from
        // here on.
        target->setOrder(static_cast<int>(control->targets.size()));
        control->targets.push_back(target);
    }
    // Called once after the loop, because the column is centred by its full length.
    control->reposite();
}

bool TargetsFixture::settle() {
    // The lowest target needs 39 paints to arrive, so 200 leaves room for the later ones and still
    // ends the loop if a target never gets there.
    for (int step = 0; step < 200; ++step) {
        bool moving = false;
        for (const GameTarget* target : control->targets) {
            // New and entering come before idle in the state order. A filled target counts as
            // settled, and an empty list returns true without painting.
            moving = moving || target->anim.state < GameTargetAnim::Idle;
        }
        if (!moving) {
            return true;
        }
        paintOnce();
    }
    return false;
}

void TargetsFixture::paintOnce() {
    // Clears what the previous paint left visible, so that shown() and texts() report this paint
    // alone.
    hideAllSprites();
    control->paint(painter);
}

std::vector<QRect> TargetsFixture::shown(const QPixmap* picture) const {
    std::vector<QRect> out;
    if (picture == nullptr || picture->image() == nullptr) {
        return out;
    }
    for (const engine::DrawCommand& cmd : visible()) {
        // A quad is matched by its texture, so the result holds only this picture's draws, in the
        // order they were made.
        if (cmd.kind != engine::DrawCommand::Kind::Quad ||
            cmd.texture != picture->image()->texture.get()) {
            continue;
        }
        const engine::Rect r = engine::boundsOf(cmd);
        // Turns the engine's bottom-up position into the top edge counted downward. Rounding to
        // the nearest pixel keeps a small float error from costing a whole one.
        out.push_back(QRect(static_cast<int>(std::lround(r.x)),
                            static_cast<int>(std::lround(designHeight - r.y - r.height)),
                            static_cast<int>(std::lround(r.width)),
                            static_cast<int>(std::lround(r.height))));
    }
    return out;
}

std::vector<engine::DrawCommand> TargetsFixture::texts() const {
    std::vector<engine::DrawCommand> out;
    for (const engine::DrawCommand& cmd : visible()) {
        if (cmd.kind == engine::DrawCommand::Kind::Text) {
            out.push_back(cmd);
        }
    }
    return out;
}
