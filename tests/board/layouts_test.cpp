/*
 * Checks the four built-in board layouts as plain data, without a game. One table holds the
 * expected tile count of each level and a drawn picture for every layout, and the first two tests
 * run over it. The first looks at counts, bounds and overlaps, the second compares cell by cell
 * with the picture. The remaining tests cover one special spot of a single layout and the lookup
 * from board number to grid.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/Layouts.h"
#include "tests/board/LayoutPictures.h"

namespace {

struct LayoutCase {
    std::string name;
    const TLayoutGrid* grid;
    // Tiles on levels 1 to 5; each row of the table adds up to 144, as 87 + 36 + 16 + 4 + 1.
    std::array<int, 5> perLevel;
    // One string per board row, level after level from level 1: row 3 of level 2 is entry kRows +
    // 2.
    const char* const* picture;
};

const LayoutCase kLayouts[] = {
    {"Traditional", &TraditionalLayout, {87, 36, 16, 4, 1}, layout_pictures::kTraditionalPicture},
    {"BigHole", &BigHoleLayout, {44, 36, 36, 28, 0}, layout_pictures::kBigHolePicture},
    {"Theater", &TheaterLayout, {63, 41, 24, 12, 4}, layout_pictures::kTheaterPicture},
    {"Beatle", &BeatleLayout, {48, 41, 24, 21, 10}, layout_pictures::kBeatlePicture},
};

std::vector<TCellPos> Anchors(const TLayoutGrid& grid)
{
    std::vector<TCellPos> out;
    for (int z = 1; z <= kLevels; ++z)
        for (int y = 1; y <= kRows; ++y)
            for (int x = 1; x <= kColumns; ++x)
                if (grid[LayoutIndex(x, y, z)] == 1) out.push_back({x, y, z});
    return out;
}

}  // namespace

TEST(Layouts, EachHasItsPerLevelCountsWithinBoundsAndNoOverlap)
{
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnchorCount(*c.grid), 144);
        for (int z = 1; z <= 5; ++z)
            EXPECT_EQ(AnchorCount(*c.grid, z), c.perLevel[z - 1]) << "level " << z;

        const std::vector<TCellPos> anchors = Anchors(*c.grid);
        for (const TCellPos& a : anchors) {
            EXPECT_TRUE(a.X >= 3 && a.X <= 31 && a.Y >= 3 && a.Y <= 17) << a.X << "," << a.Y << "," << a.Z;
        }
        for (std::size_t i = 0; i < anchors.size(); ++i)
            for (std::size_t j = i + 1; j < anchors.size(); ++j) {
                const TCellPos& a = anchors[i];
                const TCellPos& b = anchors[j];
                // A tile covers two cells each way from its anchor, so anchors (5,5) and (6,6) on
                // one level clash while (5,5) and (7,5) just touch.
                const bool overlap = a.Z == b.Z && std::abs(a.X - b.X) <= 1 && std::abs(a.Y - b.Y) <= 1;
                EXPECT_FALSE(overlap) << a.X << "," << a.Y << " and " << b.X << "," << b.Y << " level " << a.Z;
            }
        // Every other byte is 0, not just "not 1".
        int nonzero = 0;
        for (std::uint8_t b : *c.grid)
            nonzero += b != 0;
        EXPECT_EQ(nonzero, 144);
    }
}

TEST(Layouts, EachMatchesItsPictureCellByCell)
{
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        for (int z = 1; z <= kLevels; ++z)
            for (int y = 1; y <= kRows; ++y) {
                const std::string row = c.picture[(z - 1) * kRows + (y - 1)];
                ASSERT_EQ(row.size(), std::size_t(kColumns)) << "picture row " << y << " level " << z;
                // Drawing the grid row as text lets a failure show both rows whole; x counts from
                // 1 and the string from 0.
                std::string drawn(kColumns, '.');
                for (int x = 1; x <= kColumns; ++x)
                    if ((*c.grid)[LayoutIndex(x, y, z)] != 0) drawn[x - 1] = '#';
                EXPECT_EQ(drawn, row) << "row " << y << " level " << z;
            }
    }
}

TEST(Layouts, BeatleHasTwoTopTilesWithNothingUnder)
{
    for (int y : {4, 16}) {
        // A lower tile reaches under the one at (5, y) when its anchor is at most one cell away in
        // both directions, hence the nine cells on each level.
        for (int z = 1; z <= 4; ++z)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    EXPECT_NE(BeatleLayout[LayoutIndex(5 + dx, y + dy, z)], 1) << "under (5," << y << ")";
    }
}

TEST(Layouts, BuiltInLayoutOfEachBoardNumber)
{
    EXPECT_EQ(BuiltInLayout(bnTraditional), &TraditionalLayout);
    EXPECT_EQ(BuiltInLayout(bnBigHole), &BigHoleLayout);
    EXPECT_EQ(BuiltInLayout(bnTheater), &TheaterLayout);
    EXPECT_EQ(BuiltInLayout(bnBeatle), &BeatleLayout);
    // Numbers without a built-in grid must give null, not some default layout; two of them are
    // named board numbers.
    for (int n : {0, int{bnDragon}, int{bnExternal}, 7, -1})
        EXPECT_EQ(BuiltInLayout(n), nullptr) << n;
}
