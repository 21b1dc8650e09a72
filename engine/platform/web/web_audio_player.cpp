// Sound through the page's audio elements. Each file becomes a Blob URL once (read from the
// file system), so elements start without another download. The late files, those not in the
// title's package, are fetched here too, as most of them are sounds: the page lists them
// (Module.lateFiles, {path, url, level} each), fetched once the first frame is up, the level
// package first (the effects a level plays, one fetch; a level waits for it), then the
// track the game asks for, then the rest, and written into the file system as they arrive; a
// track asked for before it arrived starts when it does, an effect asked for before it arrived is
// skipped.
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
        // The playback rates of the latest effects, oldest first (tests read them).
        rates : [],
        // Effects asked for before their late file arrived.
        skipped : 0,
        // Late files by path: 'waiting', 'fetching' or 'arrived'; the music path waiting for one.
        late : {},
        lateUrls : {},
        musicPath : null,
        fetching : false,
        fetchStarted : false,
        allArrived : false,
        // The level package's paths (a level waits for them), and its bytes read so far.
        packed : {},
        levelPaths : [],
        levelProgress : {done : 0, total : 0},
    };
    for (const file of Module.lateFiles || []) {
        audio.late[file.path] = 'waiting';
        audio.lateUrls[file.path] = file.url;
        if (file.level) {
            audio.packed[file.path] = true;
            audio.levelPaths.push(file.path);
        }
    }
    audio.url = function(path) {
        if (!(path in audio.urls)) {
            // The page's effects are MP3 under the game's WAV names: the type is told by the
            // content (a RIFF header or not).
            const bytes = FS.readFile(path);
            const riff = bytes.length >= 4 && String.fromCharCode(...bytes.subarray(0, 4)) === 'RIFF';
            const type = riff ? 'audio/wav' : 'audio/mpeg';
            audio.urls[path] = URL.createObjectURL(new Blob([bytes], {type : type}));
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
    audio.arrived = function(path) {
        return !(path in audio.late) || audio.late[path] === 'arrived';
    };
    audio.makeMusic = function(path, loop) {
        const element = new Audio(audio.url(path));
        element.loop = loop;
        // Near half gain, so that effects over the music do not clip.
        element.volume = 0.5;
        element.addEventListener('ended', () => {
            if (audio.music === element) {
                audio.musicWanted = false;
            }
        });
        audio.music = element;
    };
    // The files one fetch brought, written into the file system: a package's from its index (a
    // line of JSON, {path: [offset, size]}, before the files), another's whole.
    audio.store = function(paths, bytes) {
        let files = paths.map((path) => [path, bytes]);
        if (paths.some((path) => audio.packed[path])) {
            const end = bytes.indexOf(10);
            const index = JSON.parse(new TextDecoder().decode(bytes.subarray(0, end)));
            files = paths.map((path) => {
                if (!(path in index)) {
                    throw new Error('the package has no ' + path);
                }
                const [offset, size] = index[path];
                return [path, bytes.subarray(end + 1 + offset, end + 1 + offset + size)];
            });
        }
        for (const file of files) {
            FS.mkdirTree(file[0].substring(0, file[0].lastIndexOf('/')));
            FS.writeFile(file[0], file[1]);
        }
    };
    // The body, counting the level package's bytes as they come for the page's wait.
    audio.read = function(response, level) {
        if (!level || !response.body) {
            return response.arrayBuffer().then((bytes) => new Uint8Array(bytes));
        }
        // A body sent compressed has a length that is not that of the bytes read.
        const length = response.headers.get('content-encoding') ? 0 : Number(response.headers.get('content-length'));
        audio.levelProgress = {done : 0, total : length || 0};
        const reader = response.body.getReader();
        const parts = [];
        const next = () => reader.read().then((chunk) => {
            if (chunk.done) {
                const bytes = new Uint8Array(audio.levelProgress.done);
                let at = 0;
                for (const part of parts) {
                    bytes.set(part, at);
                    at += part.length;
                }
                return bytes;
            }
            parts.push(chunk.value);
            audio.levelProgress.done += chunk.value.length;
            return next();
        });
        return next();
    };
    audio.levelReady = function() {
        return audio.levelPaths.every((path) => audio.late[path] === 'arrived');
    };
    // Fetches the late files one address at a time: the level package first, then the wanted
    // track, then the rest in the listed order. A failed fetch is said on the console and tried
    // again on the next call (the next page load, or the next track asked for); the level
    // package's after two seconds.
    audio.fetchLate = function() {
        audio.fetchStarted = true;
        if (audio.fetching) {
            return;
        }
        const waiting = Object.keys(audio.late).filter((p) => audio.late[p] === 'waiting');
        if (waiting.length === 0) {
            // Every late file is in: the page may keep them for offline visits.
            if (!audio.allArrived) {
                audio.allArrived = true;
                if (Module.onLateFilesArrived) {
                    Module.onLateFilesArrived();
                }
            }
            return;
        }
        const level = waiting.find((p) => audio.packed[p]);
        const first = level || (waiting.includes(audio.musicPath) ? audio.musicPath : waiting[0]);
        const url = audio.lateUrls[first];
        const paths = waiting.filter((p) => audio.lateUrls[p] === url);
        audio.fetching = true;
        for (const path of paths) {
            audio.late[path] = 'fetching';
        }
        fetch(url)
            .then((response) => {
                if (!response.ok) {
                    throw new Error('HTTP ' + response.status);
                }
                return audio.read(response, !!level);
            })
            .then((bytes) => audio.store(paths, bytes))
            .then(() => {
                for (const path of paths) {
                    audio.late[path] = 'arrived';
                }
                if (paths.includes(audio.musicPath) && !audio.music) {
                    audio.makeMusic(audio.musicPath, audio.musicLoop);
                    audio.startMusic();
                }
                audio.fetching = false;
                audio.fetchLate();
            })
            .catch((error) => {
                console.warn('W/audio: cannot fetch ' + url + ': ' + error);
                for (const path of paths) {
                    audio.late[path] = 'waiting';
                }
                audio.fetching = false;
                // A level may be waiting for its package: it is asked for again shortly.
                if (level) {
                    setTimeout(audio.fetchLate, 2000);
                }
            });
    };
    // An effect asked for before its file has arrived is skipped: it is one moment's sound.
    audio.playEffect = function(path, loop, pitch, gain) {
        if (!audio.unlocked) {
            return;
        }
        if (!audio.arrived(path)) {
            audio.skipped++;
            return;
        }
        const element = new Audio(audio.url(path));
        element.loop = loop;
        element.volume = Math.min(Math.max(gain, 0), 1);
        // A faster element sounds higher only without the pitch correction browsers apply by
        // default.
        element.preservesPitch = false;
        element.mozPreservesPitch = false;
        element.webkitPreservesPitch = false;
        element.playbackRate = Math.min(Math.max(pitch > 0 ? pitch : 1, 0.25), 4);
        audio.rates.push(element.playbackRate);
        if (audio.rates.length > 64) {
            audio.rates.shift();
        }
        audio.start(element);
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
    audio.music = null;
    audio.musicPath = UTF8ToString(path);
    audio.musicLoop = loop != 0;
    audio.musicWanted = true;
    audio.musicPaused = false;
    if (audio.arrived(audio.musicPath)) {
        audio.makeMusic(audio.musicPath, audio.musicLoop);
        audio.startMusic();
    } else if (audio.fetchStarted) {
        audio.fetchLate();
    }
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
        audio.musicPath = null;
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

// A track still on its way counts as playing: it starts when it arrives.
EM_JS(int, web_audio_music_playing, (), {
    const audio = Module.webAudio;
    return audio.musicPath && audio.musicWanted && !audio.musicPaused ? 1 : 0;
});

EM_JS(void, web_audio_play_effect, (const char* path, int loop, float pitch, float gain), {
    Module.webAudio.playEffect(UTF8ToString(path), loop != 0, pitch, gain);
});

EM_JS(void, web_audio_vibrate, (int milliseconds), {
    // Only after the first gesture (browsers refuse it before) and where the browser offers it.
    if (Module.webAudio.unlocked && typeof navigator.vibrate === 'function') {
        navigator.vibrate(milliseconds);
    }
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

void WebAudioPlayer::vibrate(int milliseconds) {
    web_audio_vibrate(milliseconds);
}

}  // namespace engine
