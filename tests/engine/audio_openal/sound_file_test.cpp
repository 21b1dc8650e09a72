// Decoding whole effect files: only WAV and MP3 are read, and the decoded size is bounded, whatever
// the file claims or holds.
#include "engine/audio/openal/sound_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "tests/support/temp_dir.h"

namespace {

// Appends the low bytes of v, lowest first, as WAV headers need: 44100 (0xAC44) in 4 bytes becomes
// 44 AC 00 00. At most 4 bytes, since a larger shift would exceed the width of v.
void appendLe(std::string& out, uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) {
        out.push_back(static_cast<char>(v >> (8 * k)));
    }
}

// A 16-bit stereo 44.1 kHz WAV of silence holding the given bytes of samples; the samples are a
// hole in a sparse file, so a large one costs no disk.
std::string silentWav(const testing_support::TempDir& dir, const std::string& name,
                      uint32_t sampleBytes) {
    std::string header = "RIFF";
    // The RIFF size leaves out its own 8 bytes: the header is 44 bytes long, so 36 of them count
    // along with the samples.
    appendLe(header, 36 + sampleBytes, 4);
    header += "WAVEfmt ";
    appendLe(header, 16, 4);
    appendLe(header, 1, 2);  // PCM
    // Two channels of 16 bits make 4 bytes a frame, which sets the byte rate and the block size
    // below. The sample bytes should therefore be a multiple of 4.
    appendLe(header, 2, 2);
    appendLe(header, 44100, 4);
    appendLe(header, 44100 * 4, 4);
    appendLe(header, 4, 2);
    appendLe(header, 16, 2);
    header += "data";
    appendLe(header, sampleBytes, 4);
    const std::string path = dir.file(name);
    EXPECT_TRUE(testing_support::writeFile(path, header));
    // Stretches the file to the size the header claims; the added bytes read as zero, which is
    // silence.
    std::filesystem::resize_file(path, header.size() + sampleBytes);
    return path;
}

TEST(SoundFileDecode, SamplesBeyondTheLimitAreRefused) {
    testing_support::TempDir dir;
    struct SizeCase {
        uint32_t sampleBytes;
        bool decoded;
    };
    // The limit is inclusive: exactly the maximum decodes, and a single 4-byte frame more is
    // refused.
    const SizeCase cases[] = {
        {4 * 1000, true},
        {static_cast<uint32_t>(engine::kMaxDecodedSoundBytes), true},
        {static_cast<uint32_t>(engine::kMaxDecodedSoundBytes) + 4, false},
        {static_cast<uint32_t>(engine::kMaxDecodedSoundBytes) * 3, false},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto sound = engine::decodeSoundFile(
            silentWav(dir, std::to_string(c.sampleBytes) + ".wav", c.sampleBytes), error);
        ASSERT_EQ(sound.has_value(), c.decoded) << c.sampleBytes << ": " << error;
        if (sound) {
            // Samples are counted per channel, not per frame: 4000 bytes give 2000 values of 2
            // bytes.
            EXPECT_EQ(sound->samples.size() * sizeof(int16_t), c.sampleBytes);
        } else {
            EXPECT_NE(error.find("MB of decoded samples"), std::string::npos) << error;
        }
    }
}

void appendBe(std::string& out, uint32_t v) {
    // Highest byte first, as the Sun format needs. The shift is signed so that it can drop below
    // zero and end the loop.
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>(v >> shift));
    }
}

TEST(SoundFileDecode, OnlyWavAndMp3AreRead) {
    testing_support::TempDir dir;
    // A valid Sun audio file: 16-bit mono 8 kHz, 100 frames, a kind the library reads too.
    std::string au = ".snd";
    // Header size, data bytes, encoding (3 is 16-bit PCM), rate and channels. The magic and these
    // five words make the 24 bytes.
    for (uint32_t v : {24u, 200u, 3u, 8000u, 1u}) {
        appendBe(au, v);
    }
    au += std::string(200, '\x10');
    ASSERT_TRUE(testing_support::writeFile(dir.file("tone.au"), au));
    std::string error;
    EXPECT_FALSE(engine::decodeSoundFile(dir.file("tone.au"), error));
    EXPECT_EQ(error, "not a WAV or MP3 file");
    // The streaming way in must refuse the same file as the whole-file decoder does.
    EXPECT_FALSE(engine::SoundFile::open(dir.file("tone.au"), error));

    const std::string wav = silentWav(dir, "short.wav", 400);
    EXPECT_TRUE(engine::decodeSoundFile(wav, error)) << error;

    // The extensible WAV layout: 16-bit stereo PCM named by its subformat.
    std::string extensible = "RIFF";
    // "WAVE", the format chunk of 8 + 40 bytes and the data chunk of 8 + 64 bytes.
    appendLe(extensible, 4 + 8 + 40 + 8 + 64, 4);
    extensible += "WAVEfmt ";
    appendLe(extensible, 40, 4);
    // Each pair is a value and its width, 40 bytes in total. The tag 0xfffe marks the extensible
    // layout, and 22 counts the bytes after it: valid bits, speaker mask and the 16-byte
    // subformat, whose leading 1 means PCM.
    for (const auto& [value, bytes] : {std::pair{0xfffeu, 2},
                                       {2u, 2},
                                       {22050u, 4},
                                       {22050u * 4, 4},
                                       {4u, 2},
                                       {16u, 2},
                                       {22u, 2},
                                       {16u, 2},
                                       {3u, 4},
                                       {1u, 4},
                                       {0x00100000u, 4},
                                       {0xaa000080u, 4},
                                       {0x719b3800u, 4}}) {
        appendLe(extensible, value, bytes);
    }
    extensible += "data";
    appendLe(extensible, 64, 4);
    extensible += std::string(64, '\0');
    ASSERT_TRUE(testing_support::writeFile(dir.file("extensible.wav"), extensible));
    const auto sound = engine::decodeSoundFile(dir.file("extensible.wav"), error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->channels, 2);
    // 64 bytes of 16-bit samples are 32 values, or 16 stereo frames.
    EXPECT_EQ(sound->samples.size(), 32u);
}

}  // namespace
