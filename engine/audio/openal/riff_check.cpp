// The chunk walk reads only the 8-byte chunk headers (and a LIST's type), with pread at offsets
// computed in 64 bits, so neither a huge size nor a long file costs more than a few reads.
#include "engine/audio/openal/riff_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// A sound file holds a handful of chunks; this many is a file made to cost time.
constexpr int kMaxChunks = 1024;
constexpr uint64_t kHeader = 8;
constexpr uint64_t kMinFormatBytes = 16;

uint32_t le32(const unsigned char* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

class ChunkWalk {
  public:
    explicit ChunkWalk(int fd) : fd_(fd) {}

    // The chunks in [begin, end): each must fit before end, with the pad byte that follows an odd
    // size (the last may go without it). LIST chunks are walked inside as well, at every level.
    // With shortTail, a last piece too short for a chunk header is left alone.
    RiffProblem walk(uint64_t begin, uint64_t end, bool topLevel, bool shortTail = false) {
        uint64_t pos = begin;
        while (pos < end) {
            if (end - pos < kHeader) {
                return shortTail ? RiffProblem::None : RiffProblem::TruncatedChunk;
            }
            if (++chunks_ > kMaxChunks) {
                return RiffProblem::TooManyChunks;
            }
            unsigned char header[kHeader];
            if (!readAt(pos, header, sizeof header)) {
                return RiffProblem::Unreadable;
            }
            const uint64_t body = pos + kHeader;
            const uint64_t size = le32(header + 4);
            if (size > end - body) {
                return RiffProblem::ChunkPastEnd;
            }
            if (std::memcmp(header, "LIST", 4) == 0) {
                if (size < 4) {
                    return RiffProblem::TruncatedChunk;
                }
                if (const RiffProblem inner = walk(body + 4, body + size, false);
                    inner != RiffProblem::None) {
                    return inner;
                }
            } else if (topLevel && std::memcmp(header, "fmt ", 4) == 0) {
                format_ = size >= kMinFormatBytes;
            } else if (topLevel && std::memcmp(header, "data", 4) == 0) {
                if (!format_) {
                    return RiffProblem::NoFormatChunk;
                }
                data_ = true;
            }
            pos = body + size + (size & 1);
        }
        return RiffProblem::None;
    }

    bool sawData() const { return data_; }

    bool readAt(uint64_t pos, unsigned char* out, size_t bytes) const {
        return pread(fd_, out, bytes, static_cast<off_t>(pos)) == static_cast<ssize_t>(bytes);
    }

  private:
    int fd_;
    int chunks_ = 0;
    bool format_ = false;
    bool data_ = false;
};

RiffProblem checkOpened(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return RiffProblem::Unreadable;
    }
    const uint64_t fileSize = static_cast<uint64_t>(info.st_size);
    ChunkWalk walk(fd);
    unsigned char head[12];
    if (fileSize < sizeof head || !walk.readAt(0, head, sizeof head) ||
        std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
        return RiffProblem::NotRiffWave;
    }
    // The RIFF size counts "WAVE" and the chunks.
    const uint64_t riffSize = le32(head + 4);
    if (riffSize < 4 || riffSize > fileSize - kHeader) {
        return RiffProblem::RiffSizeWrong;
    }
    const uint64_t riffEnd = kHeader + riffSize;
    if (const RiffProblem problem = walk.walk(sizeof head, riffEnd, true);
        problem != RiffProblem::None) {
        return problem;
    }
    // The decoding library reads chunks on past the RIFF's end, to the end of the file, so what
    // follows must hold together as well: a chunk there that lies about its size hangs it too.
    if (const RiffProblem problem = walk.walk(riffEnd, fileSize, false, true);
        problem != RiffProblem::None) {
        return problem;
    }
    return walk.sawData() ? RiffProblem::None : RiffProblem::NoDataChunk;
}

}  // namespace

const char* describeRiffProblem(RiffProblem problem) {
    switch (problem) {
        case RiffProblem::None:
            return "";
        case RiffProblem::NotRiffWave:
            return "not a RIFF/WAVE file";
        case RiffProblem::RiffSizeWrong:
            return "the RIFF size does not match the file";
        case RiffProblem::TruncatedChunk:
            return "a chunk is cut off by the end of the file";
        case RiffProblem::ChunkPastEnd:
            return "a chunk's size runs past the end of the file";
        case RiffProblem::TooManyChunks:
            return "more chunks than a sound file has";
        case RiffProblem::NoFormatChunk:
            return "no format chunk before the data";
        case RiffProblem::NoDataChunk:
            return "no data chunk";
        case RiffProblem::Unreadable:
            return "cannot be read";
    }
    return "";
}

RiffProblem checkRiffWaveFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return RiffProblem::Unreadable;
    }
    const RiffProblem problem = checkOpened(fd);
    close(fd);
    return problem;
}

}  // namespace engine
