// Sound through the page's audio elements. Each file becomes a Blob URL once (read from the
// preloaded file system), so elements start without another download.
#include "engine/platform/web/web_audio_player.h"

#include <emscripten.h>

#include "engine/assets/asset_files.h"
#include "engine/core/log.h"

// The page's side is JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, web_audio_install, (), {
    if (Module.webAudio) {
        return;
    }
    const audio = {
        unlocked : false,
        urls : {},
        music : null,
        musicWanted : false,
        musicPaused : false,
        started : 0,
        refused : 0,
    };
    audio.url = function(path) {
        if (!(path in audio.urls)) {
            const type = path.endsWith('.mp3') ? 'audio/mpeg' : 'audio/wav';
            audio.urls[path] = URL.createObjectURL(new Blob([FS.readFile(path)], {type : type}));
        }
        return audio.urls[path];
    };
    audio.start = function(element) {
        element.play().then(() => { audio.started++; }, () => { audio.refused++; });
    };
    audio.startMusic = function() {
        if (audio.unlocked && audio.music && audio.musicWanted && !audio.musicPaused) {
            audio.start(audio.music);
        }
    };
    // The events browsers count as a gesture that allows playing (a touchstart is not one).
    // Capturing on the window runs this before the game sees the same event, so sounds the game
    // starts in answer to it may already play.
    const gestures = [ 'touchend', 'mousedown', 'keydown', 'click' ];
    const unlock = function() {
        audio.unlocked = true;
        for (const name of gestures) {
            window.removeEventListener(name, unlock, true);
        }
        audio.startMusic();
    };
    for (const name of gestures) {
        window.addEventListener(name, unlock, true);
    }
    Module.webAudio = audio;
});

EM_JS(void, web_audio_play_music, (const char* path, int loop), {
    const audio = Module.webAudio;
    if (audio.music) {
        audio.music.pause();
    }
    const element = new Audio(audio.url(UTF8ToString(path)));
    element.loop = loop != 0;
    // Near half gain, so that effects over the music do not clip.
    element.volume = 0.5;
    element.addEventListener('ended', () => {
        if (audio.music === element) {
            audio.musicWanted = false;
        }
    });
    audio.music = element;
    audio.musicWanted = true;
    audio.musicPaused = false;
    audio.startMusic();
});

EM_JS(void, web_audio_stop_music, (int release), {
    const audio = Module.webAudio;
    audio.musicWanted = false;
    audio.musicPaused = false;
    if (!audio.music) {
        return;
    }
    audio.music.pause();
    audio.music.currentTime = 0;
    if (release) {
        audio.music = null;
    }
});

EM_JS(void, web_audio_pause_music, (int paused), {
    const audio = Module.webAudio;
    audio.musicPaused = paused != 0;
    if (paused && audio.music) {
        audio.music.pause();
    } else {
        audio.startMusic();
    }
});

EM_JS(int, web_audio_music_playing, (), {
    const audio = Module.webAudio;
    return audio.music && audio.musicWanted && !audio.musicPaused ? 1 : 0;
});

EM_JS(void, web_audio_play_effect, (const char* path, int loop, float pitch, float gain), {
    const audio = Module.webAudio;
    if (!audio.unlocked) {
        return;
    }
    const element = new Audio(audio.url(UTF8ToString(path)));
    element.loop = loop != 0;
    element.volume = Math.min(Math.max(gain, 0), 1);
    element.playbackRate = Math.min(Math.max(pitch, 0.25), 4);
    audio.start(element);
});
// clang-format on

namespace engine {

namespace {

constexpr const char* kTag = "audio";

}  // namespace

WebAudioPlayer::WebAudioPlayer() {
    web_audio_install();
}

std::string WebAudioPlayer::resolve(const std::string& name) {
    if (assets_ == nullptr) {
        return {};
    }
    if (auto path = assets_->resolve(name)) {
        return *path;
    }
    if (reportedMissing_.insert(name).second) {
        logPrintf(LogPriority::Warn, kTag, "no sound file for %s", name.c_str());
    }
    return {};
}

void WebAudioPlayer::playMusic(const std::string& name, bool loop) {
    const std::string path = resolve(name);
    if (path.empty()) {
        web_audio_stop_music(1);
        return;
    }
    web_audio_play_music(path.c_str(), loop ? 1 : 0);
}

void WebAudioPlayer::stopMusic(bool release) {
    web_audio_stop_music(release ? 1 : 0);
}

void WebAudioPlayer::pauseMusic() {
    web_audio_pause_music(1);
}

void WebAudioPlayer::resumeMusic() {
    web_audio_pause_music(0);
}

bool WebAudioPlayer::isMusicPlaying() const {
    return web_audio_music_playing() == 1;
}

unsigned WebAudioPlayer::playEffect(const std::string& name, bool loop, float pitch, float pan,
                                    float gain) {
    if (pan != 0.0f && !reportedPan_) {
        reportedPan_ = true;
        logWrite(LogPriority::Info, kTag, "sound effects play without panning in the browser");
    }
    const std::string path = resolve(name);
    if (path.empty()) {
        return 0;
    }
    web_audio_play_effect(path.c_str(), loop ? 1 : 0, pitch, gain);
    return ++lastEffect_;
}

}  // namespace engine
