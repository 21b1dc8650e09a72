// Memory over level starts within one launch: the real game with the built assets, drawn by the
// GL renderer on llvmpipe after every frame, taps Start, plays a little and goes back to the title,
// fifty times. Launches differ from one another by tens of megabytes (where the libraries and the
// driver land, what the allocator keeps), so what is judged is the growth inside one launch: the
// resident set after the fiftieth start against that after the first. Exits with status 1 when
// it grew by more than the goal, 77 without offscreen GL.
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/texture_cache.h"
#include "tests/e2e/level_restarts.h"

namespace {

constexpr int kRestarts = 50;
constexpr int kReportEvery = 10;
constexpr double kGoalGrowth = 0.05;  // of the first start's resident set

// A field of /proc/self/status in megabytes (the kernel gives kB), 0 when missing.
double statusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        if (name == field + ":") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

}  // namespace

int main() {
    e2e::LevelRestarts game;
    if (!game.ready()) {
        std::fprintf(stderr, "restart_memory_bench: no offscreen GL: %s\n", game.why().c_str());
        return 77;
    }
    double first = 0;
    double last = 0;
    for (int restart = 1; restart <= kRestarts; ++restart) {
        game.restartOnce();
        last = statusMegabytes("VmRSS");
        if (restart == 1) {
            first = last;
        }
        if (restart == 1 || restart % kReportEvery == 0) {
            const engine::TextureCache::Counts counts = engine::TextureCache::shared().counts();
            std::printf(
                "start %2d: resident %.1f MB (peak %.1f MB), %d pictures decoded, %d "
                "atlas pages\n",
                restart, last, statusMegabytes("VmHWM"), counts.pictures,
                game.renderer().lastFrame().atlasPages);
        }
    }
    const double growth = first > 0 ? (last - first) / first : 0;
    std::printf(
        "memory over %d level starts in one launch: %.1f MB after the first, %.1f MB after the "
        "last, growth %+.1f MB (%+.1f %%, goal <= %.0f %%)\n",
        kRestarts, first, last, last - first, growth * 100.0, kGoalGrowth * 100.0);
    return first > 0 && growth <= kGoalGrowth ? 0 : 1;
}
