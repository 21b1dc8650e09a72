// The mixer layer: a small Mix_ call set over the engine's audio player, which offers one
// background-music channel and fire-and-forget effects, both addressed by file path. Loaders only
// record the path; channels, loop counts and volumes have no counterpart in the engine and give
// fixed results.
#pragma once

// A loaded effect or track: the file path only, zero-terminated, at most 31 characters. A longer
// path is cut (and logged), so the engine will not find the file and stays silent for it.
struct Mix_Music {
    char path[32];
};

// Copy the path into a new buffer; never null (a null path gives an empty one).
Mix_Music* Mix_LoadWAV(const char* path);
Mix_Music* Mix_LoadMUS(const char* path);
// Release a buffer made by a loader; null is ignored.
void Mix_FreeChunk(Mix_Music* buffer);
void Mix_FreeMusic(Mix_Music* buffer);

// Plays the file once as an effect at the pitch (1.0 as recorded); returns 0 (also for a null
// buffer, which plays nothing).
int Mix_PlayChannel(int channel, Mix_Music* buffer, int loops, float pitch = 1.0f);
// A short vibration of the device where it has one; nothing elsewhere.
void Mix_Vibrate(int milliseconds);
// Plays the file as background music looping forever; -1 for a null buffer, otherwise 0.
int Mix_PlayMusic(Mix_Music* buffer, int loops);
// Stops the background music, keeping its loaded data; returns 0.
int Mix_HaltMusic();
void Mix_PauseMusic();
void Mix_ResumeMusic();
// 1 while the engine reports background music playing, else 0.
int Mix_PlayingMusic();
// The opposite of Mix_PlayingMusic.
int Mix_PausedMusic();

// Return the volume argument.
int Mix_Volume(int channel, int volume);
int Mix_VolumeChunk(Mix_Music* buffer, int volume);

// Return 0 (null for the loaders).
int Mix_VolumeMusic(int volume);
int Mix_OpenAudio(int frequency, unsigned short format, int channels, int chunkSize);
int Mix_FadeOutMusic(int ms);
int Mix_Playing(int channel);
Mix_Music* Mix_QuickLoad_WAV(unsigned char* memory);
Mix_Music* Mix_LoadWAV_RW(void* source, int freeSource);

// Return -1.
int Mix_HaltChannel(int channel);
int Mix_QuerySpec(int* frequency, unsigned short* format, int* channels);
int Mix_AllocateChannels(int count);
int Mix_ReserveChannels(int count);

void Mix_CloseAudio();
// The callback is not kept: the engine loops the music and reports no end.
void Mix_HookMusicFinished(void (*callback)());

// "driver".
const char* SDL_AudioDriverName();
