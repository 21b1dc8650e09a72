// Words from a script or the command line as they appear in messages: a long one is cut, so a
// message stays one readable line whatever the input holds.
#pragma once

#include <string>

// Bytes of a word shown in full; a longer word shows its first bytes and "…".
constexpr size_t kShownWordBytes = 64;

// The word, or its first kShownWordBytes bytes (fewer, so that no UTF-8 character is cut) and "…".
std::string clipped(const std::string& word);
