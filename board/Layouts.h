// The four built-in layouts.
#pragma once

#include <cstdint>

#include "board/Tiles.h"

extern const TLayoutGrid TraditionalLayout;
extern const TLayoutGrid BigHoleLayout;
extern const TLayoutGrid TheaterLayout;
extern const TLayoutGrid BeatleLayout;

// The built-in layout of a board number (1, 3, 4, 5), or nullptr for any other number
// (2 has no layout; 6 means the game's CustomLayout).
const TLayoutGrid* BuiltInLayout(std::int32_t boardNumber);

// Number of anchor cells (bytes equal to 1) in a grid, all levels or one level (1..5).
int AnchorCount(const TLayoutGrid& grid);
int AnchorCount(const TLayoutGrid& grid, int level);
