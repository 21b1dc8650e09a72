// The screens' test fixture: generated pictures for the stock, the menu and its screens; a world
// of the parts the screens read (scaler, stock, sound engine, profile) built fresh per test.
#include "tests/game/ui/ui_fixture.h"

#include "game/core/trace.h"
#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/media/surface.h"
#include "game/toolkit/mouse_event.h"
#include "game/ui/menu_widget.h"

// Static because recordEvent is a free function and a Receiver holds no pointer to the fixture.
// Both append here, so slots and trace events share one order.
std::vector<std::string> UiFixture::events;

namespace {

struct Picture {
    const char* name;
    int w;
    int h;
};

// Every picture the stock, the dialogs and the menu load; distinct sizes tell the surfaces apart.
const Picture kPictures[] = {
    {"panel.png", 600, 400},      {"clock.png", 30, 32},         {"score.png", 30, 33},
    {"button_ok.png", 30, 34},    {"button_cancel.png", 30, 35}, {"bg_menu.png", 512, 384},
    {"panel-menu.png", 150, 200}, {"start.png", 126, 46},        {"options.png", 126, 47},
    {"help.png", 126, 48},        {"continue.png", 126, 49},     {"resume.png", 126, 50},
    {"next.png", 126, 51},        {"options-back.png", 40, 20},  {"help-back.png", 40, 21},
    {"item1.png", 60, 61},        {"item2.png", 60, 62},         {"item3.png", 60, 63},
    {"item4.png", 60, 64},        {"item5.png", 60, 65},         {"item6.png", 60, 66},
    {"levels.png", 126, 52},      {"map-back.png", 40, 22},      {"map-open.png", 36, 36},
    {"map-won.png", 36, 37},      {"map-locked.png", 36, 38},    {"map-next.png", 36, 39},
    {"map-star-on.png", 24, 24},  {"map-star-off.png", 24, 25},
};

// Installed as the trace sink. A "menu" event with the number fields active=1, idle=0 and page=2
// becomes "menu active=1 idle=0 page=2". Fields keep the order in which they were traced, so a
// test comparing whole lines depends on that order too.
void recordEvent(const char* event, const TraceField* fields, size_t count) {
    const std::string name = event;
    if (name != "sound" && name != "menu") {
        return;
    }
    std::string line = name;
    // Whole-number fields only: a sound's pitch is checked where notes are.
    for (size_t i = 0; i < count; ++i) {
        if (fields[i].kind == TraceField::Number) {
            line += std::string(" ") + fields[i].key + "=" + std::to_string(fields[i].number);
        }
    }
    UiFixture::events.push_back(line);
}

}  // namespace

// The line is pushed before onSlot runs, so whatever the callback sets off is logged after its
// slot. The check is needed because calling an empty std::function throws.
void Receiver::executeSlot(int slot) {
    UiFixture::events.push_back("slot " + std::to_string(slot));
    if (onSlot) {
        onSlot(slot);
    }
}

// The pictures are registered before the world is built and initGraphics runs, as these are what
// use them.
UiFixture::UiFixture() {
    for (const Picture& p : kPictures) {
        headless.addPicture(p.name, p.w, p.h);
    }
    buildWorld(GameWorld::kScaling | GameWorld::kPictures | GameWorld::kSound |
               GameWorld::kProfile);
    gameStock->initGraphics();
    // Cleared only once the world stands, and before the sink is set, so neither an earlier test
    // nor the set-up leaves lines in the record.
    events.clear();
    setTraceSink(recordEvent);
    // texts, labelsOf and quadsOf all read visible(), so sprites left showing here would be
    // counted among the test's own.
    hideAllSprites();
}

UiFixture::~UiFixture() {
    // The sink is global and outlives the fixture. This body runs before the base destructor, so
    // nothing traced while the world is torn down is recorded.
    setTraceSink(nullptr);
}

void UiFixture::rescale(int w, int h) {
    scaler->rescale(w, h);
}

std::vector<std::string> UiFixture::texts() const {
    std::vector<std::string> out;
    for (const engine::DrawCommand& cmd : visible()) {
        if (cmd.kind == engine::DrawCommand::Kind::Text) {
            out.push_back(cmd.label->string());
        }
    }
    return out;
}

// The pointers are borrowed from the draw commands and are good only while those labels live. Two
// labels with the same text are both returned.
std::vector<const engine::TextLabel*> UiFixture::labelsOf(const std::string& text) const {
    std::vector<const engine::TextLabel*> out;
    for (const engine::DrawCommand& cmd : visible()) {
        if (cmd.kind == engine::DrawCommand::Kind::Text && cmd.label->string() == text) {
            out.push_back(cmd.label);
        }
    }
    return out;
}

// Sprites are matched by the address of the texture, not by size or name. A pixmap without an
// image or texture gives an empty list; without the null check it would match each quad that has
// no texture.
std::vector<engine::DrawCommand> UiFixture::quadsOf(const QPixmap& pixmap) const {
    std::vector<engine::DrawCommand> out;
    const engine::Texture* texture =
        pixmap.image() != nullptr ? pixmap.image()->texture.get() : nullptr;
    for (const engine::DrawCommand& cmd : visible()) {
        if (cmd.kind == engine::DrawCommand::Kind::Quad && texture != nullptr &&
            cmd.texture == texture) {
            out.push_back(cmd);
        }
    }
    return out;
}

void UiFixture::pressMenu(MenuWidget* menu, const QPoint& p) {
    QMouseEvent event;
    event.x = p.x();
    event.y = p.y();
    menu->mousePressEvent(event);
}

// Halves round down: a 126 x 47 widget at (10, 20) gives (73, 43).
QPoint UiFixture::centreOf(const QWidget* w) {
    return QPoint(w->x() + w->width() / 2, w->y() + w->height() / 2);
}
