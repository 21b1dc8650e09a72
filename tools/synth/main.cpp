// tandrelle-synth: builds the game's sound effects and music from their text sources.
//   tandrelle-synth effect RECIPE.txt OUT.wav
//   tandrelle-synth music SCORE.txt OUT.mp3
//   tandrelle-synth check FILE MIN_SECONDS MAX_SECONDS MIN_PEAK_DB MAX_PEAK_DB
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/synth/audio_file.h"
#include "tools/synth/recipe.h"

namespace {

// Returns 2 for a bad command line, apart from the 1 used when the work itself fails.
int usage() {
    std::fprintf(stderr,
                 "usage: tandrelle-synth effect RECIPE OUT.wav | music SCORE OUT.mp3 |\n"
                 "       check FILE MIN_S MAX_S MIN_PEAK_DB MAX_PEAK_DB\n");
    return 2;
}

// Reads argv[2] to argv[6] unchecked, so main must call it with exactly seven arguments.
int check(char** argv) {
    synth::SoundStat stat;
    if (!synth::readStat(argv[2], stat))
        return 1;
    const double limits[4] = {std::atof(argv[3]), std::atof(argv[4]), std::atof(argv[5]),
                              std::atof(argv[6])};
    std::printf("%s: %.3f s, peak %.2f dBFS\n", argv[2], stat.seconds, stat.peakDb);
    // The limits are inclusive: 1.0 s passes a minimum of 1. A silent file, at -200 dBFS, fails a
    // higher minimum peak.
    if (stat.seconds < limits[0] || stat.seconds > limits[1] || stat.peakDb < limits[2] ||
        stat.peakDb > limits[3]) {
        std::fprintf(stderr, "%s: outside %g-%g s, %g-%g dBFS\n", argv[2], limits[0], limits[1],
                     limits[2], limits[3]);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return usage();
    const std::string mode = argv[1];
    // Handled before the test for four arguments, which would reject its seven.
    if (mode == "check")
        return argc == 7 ? check(argv) : usage();
    if (argc != 4 || (mode != "effect" && mode != "music"))
        return usage();
    std::vector<float> samples;
    const bool ok = mode == "effect" ? synth::renderEffect(argv[2], samples)
                                     : synth::renderScore(argv[2], samples);
    // The order matters: a failed render skips writeSound, so a bad source does not open or
    // overwrite the output file.
    return ok && synth::writeSound(argv[3], samples) ? 0 : 1;
}
