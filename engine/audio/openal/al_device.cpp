// Opening OpenAL devices. The loopback entry points are extension functions looked up by name.
#include "engine/audio/openal/al_device.h"

#include <AL/alext.h>

#include "engine/core/log.h"

namespace engine {

// Takes over the device: on failure it is closed here, so callers must not close it again. The
// error is read before the close, while the device handle is still valid.
std::unique_ptr<AlDevice> AlDevice::withContext(ALCdevice* device, const ALCint* attributes,
                                                RenderFn render) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        logPrintf(LogPriority::Warn, "audio", "cannot create an OpenAL context (error 0x%x)",
                  alcGetError(device));
        if (context) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<AlDevice>(new AlDevice(device, context, render));
}

std::unique_ptr<AlDevice> AlDevice::openOutput(const char* name) {
    ALCdevice* device = alcOpenDevice(name);
    return device ? withContext(device, nullptr, nullptr) : nullptr;
}

std::unique_ptr<AlDevice> AlDevice::openLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        return nullptr;
    }
    auto openFn = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto renderFn = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // A missing open function leaves the device null, and a missing render function closes the one
    // just opened, so neither case leaks.
    ALCdevice* device = openFn ? openFn(nullptr) : nullptr;
    if (!device || !renderFn) {
        if (device) {
            alcCloseDevice(device);
        }
        return nullptr;
    }
    // Key and value pairs ended by a 0. Stereo and float must agree with render(), which sizes its
    // buffer for two floats per frame.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    return withContext(device, attributes, renderFn);
}

// The order matters: a context should not be current when destroyed, and a device can be closed
// only once its contexts are gone.
AlDevice::~AlDevice() {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::vector<float> AlDevice::render(size_t frames) {
    std::vector<float> samples;
    if (render_) {
        // 512 frames need 1024 floats, while the render call itself counts frames, not samples.
        samples.resize(frames * 2);
        render_(device_, samples.data(), static_cast<ALCsizei>(frames));
    }
    return samples;
}

}  // namespace engine
