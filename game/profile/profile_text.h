// The stored profile text: six decimal integers separated by single commas, in the order sound
// switch, music switch, level, score, longest chain, best level.
#pragma once

#include <cstddef>

constexpr int kProfileFieldCount = 6;
// The text is built in and read into a zeroed buffer of this size.
constexpr size_t kProfileTextSize = 64;

// Reads the fields from the front of text into values, which hold their start values. Reading
// stops at the first field that is not a decimal number within int range or is not followed by a
// comma; that field and the rest keep their start values. Returns the number of fields read.
int readProfileFields(const char* text, int values[kProfileFieldCount]);

// Writes the fields as one text into buffer (kProfileTextSize bytes, zeroed first). A text that
// would not fit keeps only the whole fields that do, so no cut number is ever read back.
void writeProfileFields(const int values[kProfileFieldCount], char buffer[kProfileTextSize]);
