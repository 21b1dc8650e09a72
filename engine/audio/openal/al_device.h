// An OpenAL device with its one context, made current while the object lives. Either a real output
// device or a loopback device that mixes into memory on request.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <AL/alc.h>

namespace engine {

class AlDevice {
  public:
    // The named output device (null: the system default), or null when it does not open.
    static std::unique_ptr<AlDevice> openOutput(const char* name);
    // A loopback device mixing float stereo at the rate (no dither, so silence is exactly 0), or
    // null without ALC_SOFT_loopback.
    static std::unique_ptr<AlDevice> openLoopback(int sampleRate);
    ~AlDevice();
    AlDevice(const AlDevice&) = delete;
    AlDevice& operator=(const AlDevice&) = delete;

    bool isLoopback() const { return render_ != nullptr; }
    // Mixes the next frames (interleaved stereo); empty for an output device.
    std::vector<float> render(size_t frames);

  private:
    using RenderFn = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
    AlDevice(ALCdevice* device, ALCcontext* context, RenderFn render)
        : device_(device), context_(context), render_(render) {}
    // Wraps the device with a fresh current context, or closes it and gives null.
    static std::unique_ptr<AlDevice> withContext(ALCdevice* device, const ALCint* attributes,
                                                 RenderFn render);

    ALCdevice* device_;
    ALCcontext* context_;
    RenderFn render_;
};

}  // namespace engine
