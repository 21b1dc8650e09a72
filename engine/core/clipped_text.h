// Outside text as it appears in messages: a long word is cut, and the bytes of a damaged file are
// escaped, so that a message stays one readable line on any terminal whatever the input holds.
#pragma once

#include <cstddef>
#include <string>

// Bytes of a word shown in full; a longer word shows its first bytes and "…".
constexpr size_t kShownWordBytes = 64;
// Characters of an escaped excerpt, its "..." included.
constexpr size_t kExcerptChars = 60;

// The word, or its first maxBytes bytes (fewer, so that no UTF-8 character is cut) and "…".
std::string clipped(const std::string& word, size_t maxBytes = kShownWordBytes);

// The bytes as printable ASCII: a backslash and a double quote get a backslash before them, every
// other byte outside space to '~' becomes \xNN. At most maxChars characters; when the bytes do not
// all fit, as many whole escapes as fit before "...".
std::string escapedExcerpt(const std::string& bytes, size_t maxChars = kExcerptChars);
