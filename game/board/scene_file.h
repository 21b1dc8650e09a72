// The scene file reader: turns the text of "default.zvt" into a plain level record. It knows
// nothing of the board or the engine, so it can be tested and fuzzed on its own; every number is
// checked before a record is handed out.
#pragma once

#include <istream>
#include <string>
#include <vector>

// The level section marker is kSectionMarker + level; kEndMarker closes the file.
constexpr long long kSectionMarker = 268435200;
constexpr long long kEndMarker = 268435455;
constexpr int kMinSceneSize = 3;
constexpr int kMaxSceneSize = 16;

struct SceneLevel {
    int kinds = 0;
    int minutes = 0;
    int rows = 0;
    int columns = 0;
    // rows * columns cell flags, row by row, with the border, first-row and cleared-bit rules
    // already applied.
    std::vector<unsigned int> flags;
};

// Reads the header ("ZVT1", or "ZVT8" and three words; the level total; two numbers) and checks
// that the level lies within the total. False with a message in error otherwise.
bool readSceneHeader(std::istream& in, int level, std::string& error);
// Skips to the level's section and reads it whole. False with a message in error when the end
// comes first or the section is malformed; out is only written on success.
bool readSceneSection(std::istream& in, int level, SceneLevel& out, std::string& error);
// The flags a cell code gets at (row, column) of a rows x columns grid.
unsigned int sceneCellFlags(unsigned int code, int row, int column, int rows, int columns);
