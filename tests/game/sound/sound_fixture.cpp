// The sound test fixture: a fresh sound engine per test, the global pointing at it.
#include "tests/game/sound/sound_fixture.h"

#include "game/core/qobject.h"
#include "game/core/trace.h"
#include "tests/support/temp_dir.h"

// Static because the trace sink is a plain function with no fixture object to write to. The
// constructor empties both lists, so nothing carries over between tests.
std::vector<std::string> SoundFixture::traced;
std::vector<float> SoundFixture::pitches;

namespace {

void recordSoundEvents(const char* event, const TraceField* fields, size_t count) {
    const std::string name = event;
    // An event without fields is dropped here, before fields[0] is read.
    if (count < 1 || (name != "sound" && name != "music")) {
        return;
    }
    const TraceField& f = fields[0];
    // Only a sound event whose second field is a decimal adds a pitch; music events add none.
    if (name == "sound" && count == 2 && fields[1].kind == TraceField::Decimal) {
        SoundFixture::pitches.push_back(static_cast<float>(fields[1].decimal));
    }
    SoundFixture::traced.push_back(
        name + " " + f.key + "=" +
        (f.kind == TraceField::Text ? std::string(f.text) : std::to_string(f.number)));
}

}  // namespace

SoundFixture::SoundFixture() {
    // The rotation outlives each sound engine, so without this reset the first id for effect 2
    // would depend on the tests run before.
    GameSound::sm_rotation = 0;
    sound = new GameSound();
    sndEngine = sound;
    traced.clear();
    pitches.clear();
    setTraceSink(recordSoundEvents);
    headless.platform().recordedAudio()->clear();
}

SoundFixture::~SoundFixture() {
    // The sink goes first, so events raised while the engine is destroyed are not collected. The
    // headless member is destroyed after this body, so the sound engine can still reach it when it
    // halts the music.
    setTraceSink(nullptr);
    delete sound;
    QObject::removeAllObjects();
}

std::vector<SoundFixture::Kind> SoundFixture::requestKinds() {
    std::vector<Kind> kinds;
    for (const auto& request : requests()) {
        kinds.push_back(request.kind);
    }
    return kinds;
}

void SoundFixture::addTrack(const std::string& name) {
    // A failed write ends only this helper, and the calling test runs on without the track.
    ASSERT_TRUE(testing_support::writeFile(headless.assets().file("music/" + name), "track"));
}
