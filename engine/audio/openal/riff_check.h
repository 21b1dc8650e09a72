// A walk over the chunks of a RIFF/WAVE file before the decoding library sees it. The library
// trusts chunk sizes: one that claims more than the file holds (a LIST chunk of 0xfffffff4 bytes
// in a 93-byte file) makes it read past the end forever. Every size is checked against the bytes
// that are really there, LIST chunks' own sub-chunks too, so a bad file costs only its sound.
#pragma once

#include <string>

namespace engine {

enum class RiffProblem {
    None,
    NotRiffWave,     // shorter than a RIFF header, or not "RIFF....WAVE"
    RiffSizeWrong,   // the RIFF size leaves no room for chunks or runs past the file's end
    TruncatedChunk,  // bytes left at the end that are too few for a chunk header
    ChunkPastEnd,    // a chunk's size runs past the end of the chunk that holds it
    TooManyChunks,   // more chunks than any sound file has
    NoFormatChunk,   // no "fmt " chunk of at least 16 bytes before the "data" chunk
    NoDataChunk,     // no "data" chunk
    Unreadable,      // the file cannot be opened or read
};

// A one-line reason for the log; "" for None.
const char* describeRiffProblem(RiffProblem problem);

// The first problem found in the RIFF/WAVE file at path, or None when every chunk fits.
RiffProblem checkRiffWaveFile(const std::string& path);

}  // namespace engine
