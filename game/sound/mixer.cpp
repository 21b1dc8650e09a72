// The mixer calls mapped onto the engine's audio player; without an engine they play nothing and
// report no music.
#include "game/sound/mixer.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/trace.h"

namespace {

// Hands effects, music and vibration to the engine's audio player. A loader makes a buffer holding
// a path, the play calls read the path from it, and a free call deletes it, so a buffer must
// outlive its last play call. The player is looked up on each call and not cached, so calls made
// before the engine exists or after it has gone do nothing.
engine::AudioPlayer* audioPlayer() {
    return engine::Engine::exists() ? &engine::Engine::instance().audio() : nullptr;
}

// Reports a sound or music file the assets do not hold; each name is looked up only once.
void checkExists(const char* path) {
    static std::set<std::string> checked;
    // The engine test comes first: a name loaded before the engine exists is not marked as checked
    // and gets its lookup at a later load.
    if (!engine::Engine::exists() || !checked.insert(path).second) {
        return;
    }
    if (!engine::Engine::instance().assets().exists(path)) {
        traceEvent("asset-missing", {traceText("file", path)});
    }
}

Mix_Music* loadPath(const char* path) {
    // The parentheses zero the struct, which is what makes the path an empty string when the
    // argument is null.
    Mix_Music* buffer = new Mix_Music();
    if (path == nullptr) {
        return buffer;
    }
    // Looks up the full path, before any cut; a missing file is traced but still gets its buffer.
    checkExists(path);
    const size_t length = std::strlen(path);
    // One byte is left for the terminator: a 40-character path keeps its first 31 characters, with
    // the zero at index 31.
    const size_t kept = std::min(length, sizeof(buffer->path) - 1);
    std::memcpy(buffer->path, path, kept);
    buffer->path[kept] = '\0';
    if (kept < length) {
        engine::logPrintf(engine::LogPriority::Error, "tag",
                          "Mixer: path cut to %zu characters, the file will not be found: %s", kept,
                          path);
    }
    return buffer;
}

}  // namespace

Mix_Music* Mix_LoadWAV(const char* path) {
    return loadPath(path);
}

Mix_Music* Mix_LoadMUS(const char* path) {
    return loadPath(path);
}

void Mix_FreeChunk(Mix_Music* buffer) {
    delete buffer;
}

void Mix_FreeMusic(Mix_Music* buffer) {
    delete buffer;
}

int Mix_PlayChannel(int /*channel*/, Mix_Music* buffer, int /*loops*/, float pitch) {
    engine::AudioPlayer* audio = audioPlayer();
    if (audio != nullptr && buffer != nullptr) {
        audio->playEffect(buffer->path, false, pitch, 0.0f, 1.0f);
    }
    return 0;
}

void Mix_Vibrate(int milliseconds) {
    if (engine::AudioPlayer* audio = audioPlayer()) {
        audio->vibrate(milliseconds);
    }
}

int Mix_PlayMusic(Mix_Music* buffer, int /*loops*/) {
    if (buffer == nullptr) {
        return -1;
    }
    if (engine::AudioPlayer* audio = audioPlayer()) {
        // The true asks for looping whatever loops says, so GameSound's timer finding no music
        // does not mean that the track came to its end.
        audio->playMusic(buffer->path, true);
    }
    return 0;
}

int Mix_HaltMusic() {
    if (engine::AudioPlayer* audio = audioPlayer()) {
        audio->stopMusic(false);
    }
    return 0;
}

void Mix_PauseMusic() {
    if (engine::AudioPlayer* audio = audioPlayer()) {
        audio->pauseMusic();
    }
}

void Mix_ResumeMusic() {
    if (engine::AudioPlayer* audio = audioPlayer()) {
        audio->resumeMusic();
    }
}

int Mix_PlayingMusic() {
    const engine::AudioPlayer* audio = audioPlayer();
    // Without an engine this is 0, so a running GameSound timer emits its signal at every tick.
    return audio != nullptr && audio->isMusicPlaying() ? 1 : 0;
}

int Mix_PausedMusic() {
    // Also 1 when no music was ever started or there is no engine, so it cannot tell a pause from
    // silence.
    return Mix_PlayingMusic() ? 0 : 1;
}

int Mix_Volume(int /*channel*/, int volume) {
    return volume;
}

int Mix_VolumeChunk(Mix_Music* /*buffer*/, int volume) {
    return volume;
}

int Mix_VolumeMusic(int /*volume*/) {
    return 0;
}

int Mix_OpenAudio(int /*frequency*/, unsigned short /*format*/, int /*channels*/,
                  int /*chunkSize*/) {
    return 0;
}

int Mix_FadeOutMusic(int /*ms*/) {
    return 0;
}

// Stays 0 even just after an effect was started, so it cannot be used to wait for one to finish.
int Mix_Playing(int /*channel*/) {
    return 0;
}

Mix_Music* Mix_QuickLoad_WAV(unsigned char* /*memory*/) {
    return nullptr;
}

Mix_Music* Mix_LoadWAV_RW(void* /*source*/, int /*freeSource*/) {
    return nullptr;
}

int Mix_HaltChannel(int /*channel*/) {
    return -1;
}

int Mix_QuerySpec(int* /*frequency*/, unsigned short* /*format*/, int* /*channels*/) {
    return -1;
}

int Mix_AllocateChannels(int /*count*/) {
    return -1;
}

int Mix_ReserveChannels(int /*count*/) {
    return -1;
}

void Mix_CloseAudio() {}

// To learn that the music has stopped, a caller has to poll Mix_PlayingMusic, as GameSound does
// from its timer.
void Mix_HookMusicFinished(void (* /*callback*/)()) {}

const char* SDL_AudioDriverName() {
    return "driver";
}
