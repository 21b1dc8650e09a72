// The game's sound engine: the table of effects played by number, and one background track that
// is played, paused, resumed and stopped, watched by a one-second timer that emits
// signal_id::kMusicStopped when the engine no longer plays it.
#pragma once

#include <string>
#include <vector>

#include "game/core/qobject.h"
#include "game/core/qtimer.h"
#include "game/sound/mixer.h"

class GameSound : public QObject {
  public:
    // Loads the sound_id::kCount effects in id order; music and sound start disabled.
    GameSound();
    // Halts the music, frees every effect and the track, deletes the music timer.
    ~GameSound() override;

    // Loads one effect and appends it to the table, even when the loader fails.
    void loadSound(const char* path);
    // Plays effect id (game/core/sound_ids.h) unless sound is disabled; sound_id::kUnblock
    // rotates through its three copies.
    // The second argument is not used.
    void playSound(int id, int extra = 0);
    // playSound at a pitch (1.0 as recorded, 2.0 an octave higher).
    void playNote(int id, float pitch);
    // A short vibration (where the device has one) unless sound is disabled: touch feedback
    // follows the sound switch.
    void vibrate(int milliseconds);
    void stopSound(int /*id*/) {}
    void stopAllSounds() {}
    // The channel argument is not used.
    void setChannelVolume(int volume, int channel);
    void setMusicVolume(int volume);

    // Replaces the current track (not yet played).
    void loadMusic(const char* path);
    void loadMusic(const std::string& path) { loadMusic(path.c_str()); }
    // Marks the track as on and, when music is enabled, plays it and starts the watch.
    void playMusic();
    void stopMusic();
    void pauseMusic();
    // Only after a pause (or stop) while music is enabled.
    void resumeMusic();
    // Disabling silences the track but keeps it marked on, so enabling again restarts it.
    void enableMusic(bool on);
    void enableSound(bool on);
    // Emits signal_id::kMusicStopped when the engine reports no music playing.
    void checkPlayMusic();

    void timerEvent(QObject* timer) override;

    std::vector<Mix_Music*> effects;  // owned, indexed by sound id
    int musicVolume = 128;
    int channelVolume = 0;
    Mix_Music* music = nullptr;    // owned; the current track
    QTimer* musicTimer = nullptr;  // owned
    bool musicEnabled = false;
    bool musicOn = false;  // a track has been started or resumed and not stopped or paused since
    bool soundEnabled = false;

    // Which copy of sound_id::kUnblock plays next (0: itself, 1: kUnblockCopy1, 2: kUnblockCopy2);
    // shared by every engine.
    static int sm_rotation;
};

// The one sound engine, made and deleted by the game world; null outside its life.
extern GameSound* sndEngine;
