/*
 * Expands compact row tables into full layout grids at compile time and hands them out by board
 * number. A table row names a level, a row and runs of columns; Build writes a 1 for every anchor
 * in those runs and checks the row against its stated count. The finished grids initialize the
 * constants the header exports, and BuiltInLayout picks among them. AnchorCount goes the other way
 * and counts the anchors in a given grid. Each table's counts add up to 144, one anchor per tile.
 */
#include "board/Layouts.h"

#include <array>
#include <cstddef>

namespace {

// One run of anchor columns: first, first + 2, ..., last.
struct TColumns {
    // Columns count from 1, so the default 0 can mark an absent run.
    int first = 0;
    int last = 0;
};
// "a-b step 2"
constexpr TColumns Steps(int a, int b) { return {a, b}; }
// a single column
constexpr TColumns Col(int c) { return {c, c}; }

// One row of a layout table: level, row, its anchor columns and how many anchors they make.
struct TLayoutRow {
    int level;
    int row;
    // Filled from the front: Build stops at the first run left at {0, 0}, so a run placed after a
    // gap would be ignored.
    std::array<TColumns, 6> columns;
    // Steps(5, 27) makes (27 - 5) / 2 + 1 = 12 anchors, so a row with that single run must say 12.
    int count;
};

// Builds the grid; a row whose runs do not give its count stops the compile.
template <std::size_t N>
constexpr TLayoutGrid Build(const TLayoutRow (&rows)[N])
{
    TLayoutGrid grid{};
    for (const TLayoutRow& r : rows) {
        int placed = 0;
        for (const TColumns& run : r.columns) {
            if (run.first == 0) break;
            // Both ends need the same parity: from an odd first column the loop meets odd columns
            // only, and an even last one would get no anchor.
            for (int c = run.first; c <= run.last; c += 2) {
                // Column 5, row 3, level 1 gives 0 + 2 * 34 + 4 = 72; column 27 of that row gives
                // 94.
                grid[LayoutIndex(c, r.row, r.level)] = 1;
                ++placed;
            }
        }
        // Reaching a throw makes the evaluation non-constant. The grids below are constexpr, so a
        // wrong count is a compile error, not an exception at run time.
        if (placed != r.count) throw "layout row does not give its count";
    }
    return grid;
}

// Levels 1 to 5 hold 87, 36, 16, 4, 1.
constexpr TLayoutRow kTraditionalRows[] = {
    {1, 3, {Steps(5, 27)}, 12},
    {1, 5, {Steps(9, 23)}, 8},
    {1, 7, {Steps(7, 25)}, 10},
    {1, 9, {Steps(5, 27)}, 12},
    {1, 10, {Col(3), Col(29), Col(31)}, 3},
    {1, 11, {Steps(5, 27)}, 12},
    {1, 13, {Steps(7, 25)}, 10},
    {1, 15, {Steps(9, 23)}, 8},
    {1, 17, {Steps(5, 27)}, 12},
    {2, 5, {Steps(11, 21)}, 6},
    {2, 7, {Steps(11, 21)}, 6},
    {2, 9, {Steps(11, 21)}, 6},
    {2, 11, {Steps(11, 21)}, 6},
    {2, 13, {Steps(11, 21)}, 6},
    {2, 15, {Steps(11, 21)}, 6},
    {3, 7, {Steps(13, 19)}, 4},
    {3, 9, {Steps(13, 19)}, 4},
    {3, 11, {Steps(13, 19)}, 4},
    {3, 13, {Steps(13, 19)}, 4},
    {4, 9, {Col(15), Col(17)}, 2},
    {4, 11, {Col(15), Col(17)}, 2},
    {5, 10, {Col(16)}, 1},
};

// Levels 1 to 5 hold 44, 36, 36, 28, 0.
constexpr TLayoutRow kBigHoleRows[] = {
    {1, 5, {Steps(11, 25)}, 8},
    {1, 7, {Steps(11, 25)}, 8},
    {1, 9, {Steps(11, 15), Steps(21, 25)}, 6},
    {1, 11, {Steps(11, 15), Steps(21, 25)}, 6},
    {1, 13, {Steps(11, 25)}, 8},
    {1, 15, {Steps(11, 25)}, 8},
    {2, 5, {Steps(11, 25)}, 8},
    {2, 7, {Steps(13, 23)}, 6},
    {2, 9, {Col(13), Col(15), Col(21), Col(23)}, 4},
    {2, 11, {Col(13), Col(15), Col(21), Col(23)}, 4},
    {2, 13, {Steps(13, 23)}, 6},
    {2, 15, {Steps(11, 25)}, 8},
    {3, 5, {Steps(11, 25)}, 8},
    {3, 7, {Steps(13, 23)}, 6},
    {3, 9, {Col(13), Col(15), Col(21), Col(23)}, 4},
    {3, 11, {Col(13), Col(15), Col(21), Col(23)}, 4},
    {3, 13, {Steps(13, 23)}, 6},
    {3, 15, {Steps(11, 25)}, 8},
    {4, 5, {Steps(11, 25)}, 8},
    {4, 7, {Steps(15, 21)}, 4},
    {4, 9, {Col(15), Col(21)}, 2},
    {4, 11, {Col(15), Col(21)}, 2},
    {4, 13, {Steps(15, 21)}, 4},
    {4, 15, {Steps(11, 25)}, 8},
};

// Levels 1 to 5 hold 63, 41, 24, 12, 4.
constexpr TLayoutRow kTheaterRows[] = {
    {1, 4, {Steps(5, 13), Steps(21, 29)}, 10},
    {1, 6, {Steps(5, 11), Steps(15, 19), Steps(23, 29)}, 11},
    {1, 8, {Steps(5, 9), Col(17), Steps(25, 29)}, 7},
    {1, 10, {Col(5), Col(7), Steps(15, 19), Col(27), Col(29)}, 7},
    {1, 12, {Steps(5, 9), Col(17), Steps(25, 29)}, 7},
    {1, 14, {Steps(5, 11), Steps(15, 19), Steps(23, 29)}, 11},
    {1, 16, {Steps(5, 13), Steps(21, 29)}, 10},
    {2, 4, {Steps(5, 11), Steps(23, 29)}, 8},
    {2, 6, {Steps(5, 9), Col(17), Steps(25, 29)}, 7},
    {2, 8, {Col(5), Col(7), Col(27), Col(29)}, 4},
    {2, 10, {Col(5), Col(17), Col(29)}, 3},
    {2, 12, {Col(5), Col(7), Col(27), Col(29)}, 4},
    {2, 14, {Steps(5, 9), Col(17), Steps(25, 29)}, 7},
    {2, 16, {Steps(5, 11), Steps(23, 29)}, 8},
    {3, 4, {Steps(5, 9), Steps(25, 29)}, 6},
    {3, 6, {Col(5), Col(7), Col(27), Col(29)}, 4},
    {3, 8, {Col(5), Col(29)}, 2},
    {3, 12, {Col(5), Col(29)}, 2},
    {3, 14, {Col(5), Col(7), Col(27), Col(29)}, 4},
    {3, 16, {Steps(5, 9), Steps(25, 29)}, 6},
    {4, 4, {Col(5), Col(7), Col(27), Col(29)}, 4},
    {4, 6, {Col(5), Col(29)}, 2},
    {4, 14, {Col(5), Col(29)}, 2},
    {4, 16, {Col(5), Col(7), Col(27), Col(29)}, 4},
    {5, 4, {Col(5), Col(29)}, 2},
    {5, 16, {Col(5), Col(29)}, 2},
};

// Levels 1 to 5 hold 48, 41, 24, 21, 10.
constexpr TLayoutRow kBeatleRows[] = {
    {1, 4, {Col(9), Col(11), Col(25), Col(27)}, 4},
    {1, 6, {Steps(13, 23)}, 6},
    {1, 8, {Steps(9, 25)}, 9},
    {1, 10, {Steps(8, 26)}, 10},
    {1, 12, {Steps(9, 25)}, 9},
    {1, 14, {Steps(13, 23)}, 6},
    {1, 16, {Col(9), Col(11), Col(25), Col(27)}, 4},
    {2, 5, {Col(12), Col(24)}, 2},
    {2, 6, {Steps(14, 22)}, 5},
    {2, 8, {Steps(8, 24)}, 9},
    {2, 10, {Steps(9, 25)}, 9},
    {2, 12, {Steps(8, 24)}, 9},
    {2, 14, {Steps(14, 22)}, 5},
    {2, 15, {Col(12), Col(24)}, 2},
    {3, 8, {Col(7), Steps(11, 23)}, 8},
    {3, 10, {Steps(9, 23)}, 8},
    {3, 12, {Col(7), Steps(11, 23)}, 8},
    {4, 7, {Col(6)}, 1},
    {4, 8, {Steps(12, 22)}, 6},
    {4, 10, {Steps(10, 22)}, 7},
    {4, 12, {Steps(12, 22)}, 6},
    {4, 13, {Col(6)}, 1},
    {5, 4, {Col(5)}, 1},
    {5, 6, {Col(5)}, 1},
    {5, 10, {Steps(11, 21)}, 6},
    {5, 14, {Col(5)}, 1},
    {5, 16, {Col(5)}, 1},
};

constexpr TLayoutGrid kTraditional = Build(kTraditionalRows);
constexpr TLayoutGrid kBigHole = Build(kBigHoleRows);
constexpr TLayoutGrid kTheater = Build(kTheaterRows);
constexpr TLayoutGrid kBeatle = Build(kBeatleRows);

}  // namespace

// The extern declarations in the header give these const objects external linkage; without them
// each would be local to this unit.
const TLayoutGrid TraditionalLayout = kTraditional;
const TLayoutGrid BigHoleLayout = kBigHole;
const TLayoutGrid TheaterLayout = kTheater;
const TLayoutGrid BeatleLayout = kBeatle;

// The result points to a static grid: the caller does not own it, and it stays valid for the whole
// run.
const TLayoutGrid* BuiltInLayout(std::int32_t boardNumber)
{
    switch (boardNumber) {
    case bnTraditional: return &TraditionalLayout;
    case bnBigHole: return &BigHoleLayout;
    case bnTheater: return &TheaterLayout;
    case bnBeatle: return &BeatleLayout;
    default: return nullptr;
    }
}

int AnchorCount(const TLayoutGrid& grid, int level)
{
    int n = 0;
    // Levels lie one after another, 20 * 34 = 680 bytes each, so level 3 is the slice 1360..2039.
    // A level outside 1..5 would read outside the array.
    const int begin = LayoutIndex(1, 1, level);
    for (int i = begin; i < begin + kRows * kColumns; ++i)
        n += grid[i] == 1 ? 1 : 0;
    return n;
}

// For the traditional layout the sum is 87 + 36 + 16 + 4 + 1 = 144.
int AnchorCount(const TLayoutGrid& grid)
{
    int n = 0;
    for (int z = 1; z <= kLevels; ++z)
        n += AnchorCount(grid, z);
    return n;
}
