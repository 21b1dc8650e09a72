// The sound engine: the effect table, the rotation of the three copies of sound_id::kUnblock, and
// the music states (enabled x on) with the one-second watch that asks for a new track.
#include "game/sound/game_sound.h"

#include <cstdio>

#include "game/core/signal_ids.h"
#include "game/core/sound_ids.h"
#include "game/core/trace.h"

// Plays short effects by id and one music track at a time, and signals when no music is playing.
// The constructor fills the effect list in table order, so an id is also an index, and playSound
// goes through playNote. musicOn holds what was asked for and musicEnabled whether it may sound,
// so a play request made while music is disabled waits for enableMusic(true). The timer runs while
// music is meant to sound, and its event emits kMusicStopped; no next track is chosen here.
GameSound* sndEngine = nullptr;
int GameSound::sm_rotation = 0;

namespace {

// Indexed by sound id (game/core/sound_ids.h).
const char* const kEffectFiles[sound_id::kCount] = {
    "disappear.wav", "smallhammer.wav", "unblock.wav",    "hammer.wav", "bighammer.wav",
    "bomb.wav",      "row.wav",         "randomkill.wav", "mixer.wav",  "twin.wav",
    "clock.wav",     "bonusend.wav",    "newitem.wav",    "target.wav", "levelstart.wav",
    "levelfail.wav", "levelwon.wav",    "beep.wav",       "bonus.wav",  "newtool.wav",
    "unblock.wav",   "unblock.wav",
};

// The ids a request for kUnblock rotates through, in order.
const int kRotation[] = {sound_id::kUnblock, sound_id::kUnblockCopy1, sound_id::kUnblockCopy2};
constexpr int kRotationLength = sizeof(kRotation) / sizeof(kRotation[0]);

}  // namespace

GameSound::GameSound() {
    for (const char* file : kEffectFiles) {
        loadSound(file);
    }
    musicTimer = new QTimer(this);
    musicTimer->setInterval(1000);
    musicTimer->setTarget(this);
}

// Music is halted before its track is freed. The global pointer is cleared only if it still points
// to this engine, so a replacement stays reachable.
GameSound::~GameSound() {
    Mix_HaltMusic();
    for (Mix_Music* effect : effects) {
        Mix_FreeChunk(effect);
    }
    Mix_FreeMusic(music);
    delete musicTimer;
    if (sndEngine == this) {
        sndEngine = nullptr;
    }
}

void GameSound::loadSound(const char* path) {
    Mix_Music* effect = Mix_LoadWAV(path);
    if (effect == nullptr) {
        std::fprintf(stderr, "Unable to load WAV file: %s\n", path != nullptr ? path : "");
    }
    // A failed load is stored as null too: skipping it would shift each later effect to the wrong
    // id. playNote passes over such entries.
    effects.push_back(effect);
}

void GameSound::playSound(int id, int /*extra*/) {
    playNote(id, 1.0f);
}

void GameSound::playNote(int id, float pitch) {
    if (!soundEnabled) {
        return;
    }
    if (id == sound_id::kUnblock) {
        // The slot wraps after the last copy: at 2 the third copy plays and (2 + 1) % 3 gives 0. A
        // value out of range counts as 0.
        const int slot = sm_rotation >= 0 && sm_rotation < kRotationLength ? sm_rotation : 0;
        id = kRotation[slot];
        sm_rotation = (slot + 1) % kRotationLength;
    } else if (id < 0) {
        return;
    }
    if (id >= static_cast<int>(effects.size()) || effects[id] == nullptr) {
        return;
    }
    Mix_Music* effect = effects[id];
    Mix_VolumeChunk(effect, channelVolume);
    traceEvent("sound", {traceNumber("id", id), traceDecimal("pitch", pitch)});
    const int channel = Mix_PlayChannel(-1, effect, 0, pitch);
    if (channel == -1) {
        std::fprintf(stderr, "Unable to play sound file: %s\n", "sound");
    } else {
        // The channel is known only once the mixer has picked a free one, so its volume is set
        // after the start.
        Mix_Volume(channel, channelVolume);
    }
}

void GameSound::vibrate(int milliseconds) {
    if (!soundEnabled || milliseconds <= 0) {
        return;
    }
    traceEvent("vibrate", {traceNumber("ms", milliseconds)});
    Mix_Vibrate(milliseconds);
}

void GameSound::setChannelVolume(int volume, int /*channel*/) {
    channelVolume = volume;
}

void GameSound::setMusicVolume(int volume) {
    musicVolume = volume;
}

void GameSound::loadMusic(const char* path) {
    Mix_FreeMusic(music);
    music = Mix_LoadMUS(path);
    if (music == nullptr) {
        std::fprintf(stderr, "Unable to load music file: %s\n", path != nullptr ? path : "");
    }
}

void GameSound::playMusic() {
    // Set before the enabled check, so that enableMusic can start the track later.
    musicOn = true;
    if (!musicEnabled) {
        return;
    }
    if (music != nullptr) {
        traceEvent("music", {traceText("file", music->path)});
    }
    // The track plays once, without looping; its end is what the timer detects.
    if (Mix_PlayMusic(music, 0) == -1) {
        std::fprintf(stderr, "Unable to play music file: %s\n",
                     music != nullptr ? music->path : "");
    }
    musicTimer->start();
}

void GameSound::stopMusic() {
    Mix_HaltMusic();
    musicOn = false;
    musicTimer->stop();
}

void GameSound::pauseMusic() {
    if (!musicEnabled) {
        return;
    }
    Mix_PauseMusic();
    musicOn = false;
    musicTimer->stop();
}

void GameSound::resumeMusic() {
    if (!musicEnabled || musicOn) {
        return;
    }
    Mix_ResumeMusic();
    musicOn = true;
    musicTimer->start();
}

void GameSound::enableMusic(bool on) {
    musicEnabled = on;
    if (on) {
        // Disabling leaves musicOn set, so enabling again starts the track from its beginning;
        // after stopMusic or pauseMusic it stays silent.
        if (musicOn) {
            playMusic();
        }
        return;
    }
    Mix_HaltMusic();
    musicTimer->stop();
}

void GameSound::enableSound(bool on) {
    soundEnabled = on;
}

void GameSound::checkPlayMusic() {
    if (!Mix_PlayingMusic()) {
        emitSignal(this, signal_id::kMusicStopped);
    }
}

void GameSound::timerEvent(QObject* timer) {
    // The timer keeps running, so the signal repeats each second until music plays or the timer is
    // stopped.
    if (timer == musicTimer && !Mix_PlayingMusic()) {
        emitSignal(this, signal_id::kMusicStopped);
    }
}
