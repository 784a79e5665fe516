/*
 * Pins down how tile numbers map to match groups and faces, then what the board does with cells
 * outside its grid. Tiles 1 to 144 fall into groups of four, numbered from 0, while the flowers
 * and seasons (109 to 116) each have a face of their own. The board test fills every cell before
 * it writes outside, so a stray write would show.
 */
#include <gtest/gtest.h>

#include "board/Board.h"
#include "board/Tiles.h"

TEST(Tiles, MatchGroupPairsFlowersAndSeasonsButNotAcross)
{
    struct Case {
        int a, b;
        bool pair;
    };
    const Case cases[] = {
        {1, 4, true},     {4, 5, false},     {109, 112, true}, {112, 113, false},
        {113, 116, true}, {108, 109, false}, {141, 144, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchGroup(c.a) == MatchGroup(c.b), c.pair) << c.a << " " << c.b;
    EXPECT_EQ(MatchGroup(144), 35);
}

TEST(Tiles, FaceOfFollowsTheThreeRanges)
{
    struct Case {
        int tile, face;
    };
    const Case cases[] = {{1, 1},    {4, 1},    {5, 2},    {108, 27}, {109, 28}, {112, 31},
                          {113, 32}, {116, 35}, {117, 36}, {120, 36}, {121, 37}, {144, 42}};
    for (const Case& c : cases)
        EXPECT_EQ(FaceOf(c.tile), c.face) << c.tile;
    // Outside flowers and seasons a match group shows one face.
    for (int n = 1; n <= 144; ++n) {
        // Groups 27 and 28 are tiles 109 to 116. Elsewhere the group's first tile stands for all
        // four: 144 is in group 35, whose first tile is 141.
        if (MatchGroup(n) != 27 && MatchGroup(n) != 28) {
            EXPECT_EQ(FaceOf(n), FaceOf(MatchGroup(n) * 4 + 1)) << n;
        }
    }
}

TEST(Board, ReadsOutsideTheGridAreEmptyAndWritesThereAreIgnored)
{
    TBoard b;
    for (int z = 1; z <= 5; ++z)
        for (int y = 1; y <= 20; ++y)
            for (int x = 1; x <= 34; ++x)
                b.Set(x, y, z, 7);
    const TCellPos outside[] = {{0, 5, 1}, {35, 5, 1}, {5, 0, 1}, {5, 21, 1}, {5, 5, 6}, {5, 5, 0}, {-1, -1, -1}};
    for (const TCellPos& p : outside) {
        b.Set(p, 9);
        EXPECT_EQ(b.At(p), 0) << p.X << "," << p.Y << "," << p.Z;
    }
    // Writing at the edge must not have touched the margin the free-tile rule reads unchecked.
    for (int y = -1; y <= 22; ++y) {
        // Columns run from 1 to 34, so these four lie just outside.
        EXPECT_EQ(b.Near(-2, y, 1), 0);
        EXPECT_EQ(b.Near(0, y, 1), 0);
        EXPECT_EQ(b.Near(35, y, 1), 0);
        EXPECT_EQ(b.Near(37, y, 1), 0);
    }
    EXPECT_EQ(b.Near(1, 1, 6), 0);
    EXPECT_EQ(b.At(1, 1, 1), 7);
    EXPECT_EQ(b.At(34, 20, 5), 7);
}
