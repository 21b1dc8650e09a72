// WAV files whose chunks lie about their sizes are refused before the decoding library sees them,
// through the player's own path: the sound is missing, the game goes on. The shipped sounds must
// still pass.
#include "engine/audio/openal/riff_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/assets/asset_files.h"
#include "engine/audio/openal/openal_audio_player.h"
#include "engine/audio/openal/sound_file.h"
#include "tests/engine/audio_openal/sound_fixtures.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::RiffProblem;

// Shifts by 0, 8, 16 and 24 bits and keeps the low byte of each result, so the bytes come out
// lowest first whatever the host's own order. 8000 is 0x1F40 and becomes 40 1F 00 00.
std::string le32(uint32_t v) {
    std::string out;
    for (int k = 0; k < 4; ++k) {
        out.push_back(static_cast<char>(v >> (8 * k)));
    }
    return out;
}

// A chunk whose size field says what it likes.
std::string sized(const std::string& id, uint32_t size, const std::string& body) {
    // Neither the size nor the evenness of the body is checked, and no pad byte is added, so a
    // missing pad is as easy to build as a false size.
    return id + le32(size) + body;
}

// A well-formed chunk: the true size, and the pad byte after an odd one.
std::string chunk(const std::string& id, const std::string& body) {
    // One NUL for an odd body, none for an even one.
    const std::string pad(body.size() % 2, '\0');
    // The pad stays out of the size field: "abc" gets size 3, yet four bytes follow the header.
    return sized(id, static_cast<uint32_t>(body.size()), body) + pad;
}

// The true RIFF size is 4 for "WAVE" plus the chunks; extraSize overstates it by that much. Bytes
// a caller appends to the result lie outside the RIFF data, since the size has already been
// written.
std::string riff(const std::string& chunks, uint32_t extraSize = 0) {
    return "RIFF" + le32(static_cast<uint32_t>(4 + chunks.size()) + extraSize) + "WAVE" + chunks;
}

// 16-bit PCM mono at 8 kHz.
const std::string kFormatBody = std::string("\x01\x00\x01\x00", 4) + le32(8000) + le32(16000) +
                                std::string("\x02\x00\x10\x00", 4);
// These constants use one another and are initialised in the order they stand in, so keep each
// below what it is built from. The body is 16 bytes, which makes this chunk 24 with its header.
const std::string kFormat = chunk("fmt ", kFormatBody);
// Two bytes make one mono frame. The layout test counts on these 100 frames after decoding.
const std::string kSamples(200, '\x10');  // 100 frames
const std::string kData = chunk("data", kSamples);

// The file that made the library spin for good in sf_open: a LIST/INFO chunk of 0xfffffff4
// bytes holding a sub-chunk of 0xfffffff4 bytes, which the library's 32-bit sums turn into a
// jump back to where it started.
std::string spinningWav() {
    // The inner chunk is 8 + 37 = 45 bytes, and the LIST is 8 + 4 + 45 = 57. Both sizes are
    // unsigned values that equal -12 in wrapping 32-bit sums.
    const std::string list =
        sized("LIST", 0xfffffff4, "INFO" + sized("xxxx", 0xfffffff4, std::string(37, 'x')));
    // 4 + 24 + 57 = 85 bytes. The RIFF size states exactly that, so the two chunk sizes are the
    // only false ones.
    const std::string body = "WAVE" + kFormat + list;
    return "RIFF" + le32(static_cast<uint32_t>(body.size())) + body;
}

// Writes each layout to disk and asks two things of it: what the checker alone answers, and
// whether the decoder agrees, with the same reason in its error text.
TEST(RiffCheck, MalformedChunkLayoutsAreRefusedAndSoundOnesDecode) {
    testing_support::TempDir dir;
    struct Layout {
        const char* name;
        std::string bytes;
        RiffProblem problem;
    };
    // The outer LIST tells the truth here (49 bytes and a pad), so a check of top-level sizes
    // alone would pass it. The false size sits one level down.
    const std::string fitsButInnerDoesNot =
        chunk("LIST", "INFO" + sized("xxxx", 0xfffffff4, std::string(37, 'x')));
    std::string manyChunks;
    // Each of these is a well-formed, empty 8-byte chunk, which leaves their number as the sole
    // reason to refuse the file.
    for (int i = 0; i < 1100; ++i) {
        manyChunks += chunk("JUNK", "");
    }
    // Some rows differ by a few bytes. "tail" after the RIFF data passes, but five stray bytes
    // inside it are a truncated header. In the row without a pad byte, a reader that skips one
    // swallows the "d" of "data" and then reads the size bytes 00 00 00 10, about 268 million. The
    // size 0xfffffff8 plus its 8-byte header is 0 in 32 bits, so a wrapped sum would not move
    // forward.
    const Layout layouts[] = {
        {"plain", riff(kFormat + kData), RiffProblem::None},
        {"odd chunk with its pad byte", riff(kFormat + chunk("JUNK", "abc") + kData),
         RiffProblem::None},
        {"odd sub-chunk with its pad byte",
         riff(kFormat + chunk("LIST", "INFO" + chunk("ISFT", "abc")) + kData), RiffProblem::None},
        {"odd last chunk without a pad byte", riff(kFormat + sized("data", 201, kSamples + "\x10")),
         RiffProblem::None},
        {"a chunk after the RIFF data", riff(kFormat + kData) + chunk("JUNK", "trailing"),
         RiffProblem::None},
        {"a few bytes after the RIFF data", riff(kFormat + kData) + "tail", RiffProblem::None},
        {"a LIST after the RIFF data that runs past the file",
         riff(kFormat + kData) + sized("LIST", 0xfffffff4, "INFO" + sized("xxxx", 0xfffffff4, "")),
         RiffProblem::ChunkPastEnd},
        {"odd chunk without its pad byte", riff(kFormat + sized("JUNK", 3, "abc") + kData),
         RiffProblem::ChunkPastEnd},
        {"the 93-byte file", spinningWav(), RiffProblem::ChunkPastEnd},
        {"a sub-chunk past its LIST", riff(kFormat + fitsButInnerDoesNot + kData),
         RiffProblem::ChunkPastEnd},
        {"size past the end", riff(kFormat + sized("data", 1000, kSamples)),
         RiffProblem::ChunkPastEnd},
        {"size that wraps around 32 bits", riff(kFormat + sized("JUNK", 0xfffffff8, "") + kData),
         RiffProblem::ChunkPastEnd},
        {"truncated chunk header", riff(kFormat + kData + "JUNK\x01"), RiffProblem::TruncatedChunk},
        {"LIST too short for its type", riff(kFormat + sized("LIST", 2, "IN") + kData),
         RiffProblem::TruncatedChunk},
        {"no data chunk", riff(kFormat), RiffProblem::NoDataChunk},
        {"data before the format", riff(kData + kFormat), RiffProblem::NoFormatChunk},
        {"format chunk too short", riff(chunk("fmt ", kFormatBody.substr(0, 14)) + kData),
         RiffProblem::NoFormatChunk},
        {"RIFF size past the end", riff(kFormat + kData, 100), RiffProblem::RiffSizeWrong},
        {"RIFF size without room for WAVE", "RIFF" + le32(2) + "WAVE" + kFormat + kData,
         RiffProblem::RiffSizeWrong},
        {"too many chunks", riff(kFormat + manyChunks + kData), RiffProblem::TooManyChunks},
        {"only a header", "RIFF" + le32(4) + "WAV", RiffProblem::NotRiffWave},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        // The same file name serves each layout; the write replaces the one before.
        const std::string path = dir.file("sound.wav");
        ASSERT_TRUE(testing_support::writeFile(path, layout.bytes));
        EXPECT_EQ(engine::checkRiffWaveFile(path), layout.problem)
            << engine::describeRiffProblem(engine::checkRiffWaveFile(path));
        std::string error;
        const auto sound = engine::decodeSoundFile(path, error);
        // A refused layout must match the checker's wording. For NotRiffWave nothing is asserted
        // about decoding, only the checker's answer above.
        if (layout.problem == RiffProblem::None) {
            ASSERT_TRUE(sound) << error;
            // Also holds for the 201-byte data chunk: its odd last byte makes no extra frame.
            EXPECT_EQ(sound->samples.size(), 100u);
        } else if (layout.problem != RiffProblem::NotRiffWave) {
            EXPECT_FALSE(sound);
            EXPECT_EQ(error, std::string("malformed WAV file: ") +
                                 engine::describeRiffProblem(layout.problem));
        }
    }
}

TEST(RiffCheck, TheSpinningFileIsAMissingSoundAndTheGameGoesOn) {
    testing_support::TempDir dir;
    const std::string bytes = spinningWav();
    // 8 bytes of RIFF header plus the 85 counted in spinningWav(). A change to the shared format
    // chunk would show here first.
    ASSERT_EQ(bytes.size(), 93u);
    ASSERT_TRUE(testing_support::writeFile(dir.file("spin.wav"), bytes));
    ASSERT_TRUE(testing_support::writeFile(dir.file("beep.wav"),
                                           testing_support::sineWav(8000, 1, 800, 440.0, 0.5)));
    engine::AssetFiles assets;
    assets.addRoot(dir.path());
    auto player = engine::createLoopbackAudioPlayer(assets, 8000);
    ASSERT_TRUE(player) << "no OpenAL loopback device";
    // Must exist before the first playEffect, or the message counted below would be missed.
    testing_support::LogCapture log;
    // 0 means no sound was started. The second call repeats the failure so that the count below
    // can show it is logged once, not per attempt.
    EXPECT_EQ(player->playEffect("spin.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(player->playEffect("spin.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(log.countContaining("cannot play \"spin.wav\": malformed WAV file: a chunk's size "
                                  "runs past the end of the file"),
              1u);
    // A good file must still start on the same player after the two failures.
    EXPECT_NE(player->playEffect("beep.wav", false, 1.0f, 0.0f, 1.0f), 0u);
}

TEST(RiffCheck, ShippedSoundsPass) {
    int effects = 0;
    int tracks = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TANDRELLE_ASSET_DIR)) {
        const std::string path = entry.path().string();
        const std::string extension = entry.path().extension().string();
        std::string error;
        // The comparison is exact, so a file ending in ".WAV" would be passed over without a word.
        if (extension == ".wav") {
            SCOPED_TRACE(path);
            EXPECT_EQ(engine::checkRiffWaveFile(path), RiffProblem::None);
            EXPECT_TRUE(engine::decodeSoundFile(path, error)) << error;
            ++effects;
        } else if (extension == ".mp3") {
            SCOPED_TRACE(path);
            // Music is only opened here, while effects above are decoded and run through the chunk
            // check.
            EXPECT_TRUE(engine::SoundFile::open(path, error)) << error;
            ++tracks;
        }
    }
    // Without these two counts a folder holding no sounds would pass, as the loop would have
    // nothing to fail on.
    EXPECT_GT(effects, 0) << "no shipped effects under " << TANDRELLE_ASSET_DIR;
    EXPECT_GT(tracks, 0) << "no shipped music under " << TANDRELLE_ASSET_DIR;
}

}  // namespace
