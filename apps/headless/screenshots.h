// Screenshots of chosen frames: the running scene drawn by the GL renderer into an offscreen
// framebuffer of the window's size and written as PNG files.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

class Screenshots {
  public:
    // requests: (frame, PNG path) pairs, any order, a frame may repeat.
    explicit Screenshots(std::vector<std::pair<long long, std::string>> requests);
    ~Screenshots();

    // Writes the screenshots asked for at this frame; the GL context is made at the first one.
    void afterFrame(long long frame, engine::Engine& engine);
    // Reports requests for frames the run never reached; true when every screenshot was written.
    bool finish(long long framesRun);

  private:
    bool take(engine::Engine& engine, const std::string& path);

    struct Gl;
    std::vector<std::pair<long long, std::string>> requests_;
    std::unique_ptr<Gl> gl_;
    bool glFailed_ = false;
    int failures_ = 0;
};
