// The strict number reader the stored records share: whole decimal, no sign, within a range, and
// followed by the separator the record's text puts there, so that a damaged text is found at its
// first bad value and never becomes a wrong record.
#pragma once

// Reads a number from low to high at *cursor, followed by separator or, when endAllowed, by the
// text's end; moves the cursor past the separator. False, cursor and out untouched, otherwise.
bool readRecordNumber(const char** cursor, char separator, bool endAllowed, int low, int high,
                      int* out);
