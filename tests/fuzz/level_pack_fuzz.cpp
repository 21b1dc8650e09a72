// libFuzzer harness for the level pack as the game's level set-up loads it: any text as
// "default.zvt", from which every level the game plays is read the way each level start reads it
// (the whole text afresh, its header, then the level's section) and laid on the 16 x 16 board.
// A level that reads must be one the header counts, fit the board with an empty ring and a
// spawning first row, and give a level clock that does not overflow. Written back as a pack in
// the level generator's format, the levels must read back the same, and the refused ones stay
// refused, whenever no number of theirs could be taken for a section marker.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "game/board/scene_file.h"
#include "game/core/board_size.h"
#include "tests/fuzz/require.h"

namespace {

// The levels of a pack the game plays.
constexpr int kPackLevels = 50;
constexpr unsigned int kSpawnFlags = 0x61;
constexpr unsigned int kUntouched = 0xdeadbeef;

struct Pack {
    std::vector<bool> read;
    std::vector<SceneLevel> levels;
};

Pack readPack(const std::string& text) {
    Pack pack;
    for (int level = 1; level <= kPackLevels; ++level) {
        std::istringstream stream(text);
        std::string error;
        SceneLevel read;
        const bool ok =
            readSceneHeader(stream, level, error) && readSceneSection(stream, level, read, error);
        require(ok || !error.empty());
        pack.read.push_back(ok);
        pack.levels.push_back(ok ? read : SceneLevel());
        // A header that does not reach this level does not reach the later ones either.
        if (!ok && error.find("is beyond the file's") != std::string::npos) {
            for (int later = level + 1; later <= kPackLevels; ++later) {
                pack.read.push_back(false);
                pack.levels.emplace_back();
            }
            break;
        }
    }
    return pack;
}

// What applySceneLevel does with a level: its clock, and its flags on the board's cells.
void layOnBoard(const SceneLevel& level) {
    const int timeLeft = level.minutes * 60;
    require(timeLeft >= 0);
    std::vector<unsigned int> cells(kBoardRows * kBoardColumns, kUntouched);
    require(level.rows >= 1 && level.rows <= kBoardRows && level.columns >= 1 &&
            level.columns <= kBoardColumns &&
            level.flags.size() == static_cast<size_t>(level.rows * level.columns));
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.columns; ++c) {
            const unsigned int flags = level.flags[static_cast<size_t>(r * level.columns + c)];
            cells.at(static_cast<size_t>(r * kBoardColumns + c)) = flags;
            const bool ring = r == 0 || c == 0 || r == level.rows - 1 || c == level.columns - 1;
            require(!ring || flags == 0);
            require(r != 1 || flags == 0 || flags == kSpawnFlags);
        }
    }
    for (int r = 0; r < kBoardRows; ++r) {
        for (int c = 0; c < kBoardColumns; ++c) {
            const bool inLevel = r < level.rows && c < level.columns;
            require(inLevel || cells[static_cast<size_t>(r * kBoardColumns + c)] == kUntouched);
        }
    }
}

bool looksLikeMarker(long long value) {
    return value == kEndMarker || (value > kSectionMarker && value <= kSectionMarker + kPackLevels);
}

// The pack as the generator writes it: "ZVT1", the level total, two zeros, then each level's
// marker, kinds, minutes, rows, columns and cells; false when a number of a level could be taken
// for a marker, which makes the written pack mean something else.
bool writePack(const Pack& pack, std::string& text) {
    std::ostringstream out;
    out << "ZVT1\n" << kPackLevels << "\n0 0\n";
    for (int level = 1; level <= kPackLevels; ++level) {
        if (!pack.read[static_cast<size_t>(level - 1)]) {
            continue;
        }
        const SceneLevel& l = pack.levels[static_cast<size_t>(level - 1)];
        for (long long value :
             {static_cast<long long>(l.kinds), static_cast<long long>(l.minutes),
              static_cast<long long>(l.rows), static_cast<long long>(l.columns)}) {
            if (looksLikeMarker(value)) {
                return false;
            }
        }
        out << "\n"
            << kSectionMarker + level << "\n"
            << l.kinds << ' ' << l.minutes << ' ' << l.rows << ' ' << l.columns << '\n';
        for (int r = 0; r < l.rows; ++r) {
            for (int c = 0; c < l.columns; ++c) {
                const unsigned int flags = l.flags[static_cast<size_t>(r * l.columns + c)];
                if (looksLikeMarker(flags)) {
                    return false;
                }
                out << (c ? " " : "") << flags;
            }
            out << '\n';
        }
    }
    out << "\n" << kEndMarker << "\n";
    text = out.str();
    return true;
}

bool sameLevel(const SceneLevel& a, const SceneLevel& b) {
    return a.kinds == b.kinds && a.minutes == b.minutes && a.rows == b.rows &&
           a.columns == b.columns && a.flags == b.flags;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Pack pack = readPack(std::string(reinterpret_cast<const char*>(data), size));
    for (size_t i = 0; i < pack.levels.size(); ++i) {
        if (pack.read[i]) {
            layOnBoard(pack.levels[i]);
        }
    }
    std::string written;
    if (!writePack(pack, written)) {
        return 0;
    }
    const Pack again = readPack(written);
    for (size_t i = 0; i < pack.levels.size(); ++i) {
        require(again.read[i] == pack.read[i] &&
                (!pack.read[i] || sameLevel(again.levels[i], pack.levels[i])));
    }
    return 0;
}
