// The largest board a level can have, in cells: the board model's grid and the profile's bound on
// a stored chain length both come from it.
#pragma once

constexpr int kBoardRows = 16;
constexpr int kBoardColumns = 16;
