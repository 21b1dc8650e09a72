// The notes of a chain being built: the link sound climbs a semitone a link from the chain's third
// item, up to an octave and a half, and falls again as the chain is dragged back; the removal of a
// long chain sounds a little higher than that of a short one. Also the chain's vibrations.
#pragma once

// Touch feedback of a chain, in milliseconds of vibration: a tick per new link, a longer buzz
// when a chain is removed.
constexpr int kLinkVibration = 12;
constexpr int kRemovalVibration = 40;

// Pitch of the link sound for a chain that has just become length items long (1.0 up to two).
float chainLinkPitch(int length);
// Pitch of the removal sound for a removed chain of length items (1.0 below eight).
float chainRemovalPitch(int length);
