#include "tests/game/app/widget_fixture.h"

#include "engine/audio/recording_audio_player.h"
#include "game/host/game_host.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_dir.h"

WidgetFixture::WidgetFixture() {
    // The tracks exist so that the engine accepts them; their bytes are never decoded here.
    for (int n = 1; n <= 5; ++n) {
        testing_support::writeFile(headless.assets().file("music/" + std::to_string(n) + ".mp3"),
                                   "ID3");
    }
    // The shipped level pack, so that Start and Continue set up a real level.
    testing_support::writeFile(
        headless.assets().file("default.zvt"),
        testing_support::readFile(testing_support::builtAssetDir() + "/default.zvt"));
    initGame();
    widget = w;
    gameScene = widget != nullptr ? widget->gameScene() : nullptr;
}

WidgetFixture::~WidgetFixture() {
    exitGame();
}

void WidgetFixture::destroyWidget() {
    delete w;
    w = nullptr;
    widget = nullptr;
}

std::vector<std::string> WidgetFixture::musicStarted() {
    std::vector<std::string> names;
    auto* audio = headless.platform().recordedAudio();
    if (audio == nullptr) {
        return names;
    }
    for (const auto& request : audio->requests()) {
        if (request.kind == engine::RecordingAudioPlayer::Request::Kind::PlayMusic) {
            names.push_back(request.name);
        }
    }
    return names;
}
