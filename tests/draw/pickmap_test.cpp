#include "DrawFixture.h"

namespace {

class PickMapTest : public DrawTest {
protected:
    // Entries of the map holding t.
    int Owned(int t) const
    {
        int n = 0;
        for (const auto& col : painter.PickMap)
            for (std::uint8_t v : col)
                n += v == t;
        return n;
    }
    std::uint8_t At(int i, int j) const { return painter.PickMap[i][j]; }
};

TEST_F(PickMapTest, BlockFollowsTheFormulaWithNegativeStartsClamped)
{
    struct Case {
        int X, Y, Z;
        int i0, j0;  // first entry of the block
    };
    const Case cases[] = {
        {1, 1, 1, 0, 1},    // both starts negative
        {5, 7, 2, 20, 35},  // (80 + 6 - 26) div 3, (150 - 6 - 40) div 3 + 1
        {2, 2, 5, 6, 1},    // j start (25 - 24 - 40) div 3 is negative
        {34, 20, 1, 211, 146}, {34, 1, 5, 219, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y) + "," + std::to_string(c.Z));
        gs.Board.Clear();
        Place(3, c.X, c.Y, c.Z);
        painter.FullRedraw();
        for (int i = 0; i < kPickColumns; ++i)
            for (int j = 0; j < kPickRows; ++j) {
                const bool in = i >= c.i0 && i < c.i0 + 15 && j >= c.j0 && j < c.j0 + 18;
                ASSERT_EQ(At(i, j), in ? 3 : 0) << i << "," << j;
            }
    }
}

TEST_F(PickMapTest, OverlapsGoToTheLeftTileAndTheLowerTile)
{
    // Two columns apart: blocks 4..18 and 18..32 share column 18.
    Place(1, 3, 5, 1);
    Place(2, 5, 5, 1);
    // Two rows apart under tile 1: rows 21..38 and 37..54 share 37 and 38.
    Place(3, 3, 7, 1);
    painter.FullRedraw();
    EXPECT_EQ(At(18, 25), 1);
    EXPECT_EQ(At(19, 25), 2);
    EXPECT_EQ(At(17, 25), 1);
    EXPECT_EQ(At(10, 36), 1);
    EXPECT_EQ(At(10, 37), 3);
    EXPECT_EQ(At(10, 38), 3);
    EXPECT_EQ(At(10, 54), 3);
    // Tile 1 loses rows 37 and 38 of its 15 columns and keeps column 18.
    EXPECT_EQ(Owned(1), 270 - 2 * 15);
}

TEST_F(PickMapTest, HigherLevelWinsAndTheCoveredTileKeepsOnlyItsUncoveredBlocks)
{
    Place(1, 3, 5, 1);  // i 4..18, j 21..38
    Place(2, 3, 5, 2);  // i 6..20, j 19..36
    painter.FullRedraw();
    EXPECT_EQ(Owned(2), 270);
    // Overlap i 6..18 (13) by j 21..36 (16).
    EXPECT_EQ(Owned(1), 270 - 13 * 16);
    EXPECT_EQ(At(5, 21), 1);
    EXPECT_EQ(At(6, 21), 2);
    EXPECT_EQ(At(6, 37), 1);
    EXPECT_EQ(At(19, 20), 2);
}

TEST_F(PickMapTest, TilesOutsideTheDirtyAreaAreStillEntered)
{
    Place(1, 3, 5, 1);
    Place(2, 20, 12, 1);
    painter.RedrawTile(1);
    EXPECT_EQ(Owned(1), 270);
    EXPECT_EQ(Owned(2), 270);
}

TEST_F(PickMapTest, RedrawClearsEntriesOfRemovedTiles)
{
    Place(1, 3, 5, 1);
    painter.FullRedraw();
    gs.Board.Set(3, 5, 1, 0);
    painter.FullRedraw();
    EXPECT_EQ(Owned(1), 0);
}

TEST_F(PickMapTest, ReadsOutsideTheMapHoldNoTile)
{
    Place(1, 1, 1, 1);
    painter.FullRedraw();
    EXPECT_EQ(painter.PickMapAt(0, 1), 1);
    EXPECT_EQ(painter.PickMapAt(-1, 1), 0);
    EXPECT_EQ(painter.PickMapAt(0, -1), 0);
    EXPECT_EQ(painter.PickMapAt(255, 1), 0);
    EXPECT_EQ(painter.PickMapAt(0, 200), 0);
}

class EditMapTest : public DrawTest {
protected:
    EditMapTest() { gs.EditorMode = true; }
    const TCellPos& At(int i, int j) const { return painter.EditMap[i][j]; }
};

TEST_F(EditMapTest, EditedLevelIsZEverywhere)
{
    drawHost.LevelsDown = {3};
    Place(1, 3, 5, 1);
    painter.FullRedraw();
    for (int i = 0; i < kPickColumns; ++i)
        for (int j = 0; j < kPickRows; ++j) {
            const TCellPos& c = At(i, j);
            if (c.IsSet()) {
                ASSERT_EQ(c.Z, 3) << i << "," << j;
            }
        }
    // Rows 1 to 3 of column 1 all start at the first block row (clamped or
    // truncated to 0); row 3, written last, wins.
    EXPECT_EQ(At(0, 1), (TCellPos{1, 3, 3}));
    // Row 20 of level 1 reaches below the top level's blocks: j up to 163.
    EXPECT_EQ(At(0, 163), (TCellPos{1, 20, 3}));
    EXPECT_EQ(At(0, 164), (TCellPos{}));
    // Where the top level reaches, its cells decide: cell (5, 7) of level 3.
    EXPECT_EQ(At((80 + 12 - 26) / 3 + 8, (150 - 12 - 40) / 3 + 9), (TCellPos{5, 7, 3}));
}

TEST_F(EditMapTest, OnlyLevelsUpToTheEditedOneAreDrawnAndClickable)
{
    Place(1, 10, 10, 3);
    Place(2, 20, 10, 4);
    drawHost.LevelsDown = {3};
    painter.FullRedraw();
    int one = 0;
    int two = 0;
    for (int i = 0; i < kPickColumns; ++i)
        for (int j = 0; j < kPickRows; ++j) {
            one += painter.PickMap[i][j] == 1;
            two += painter.PickMap[i][j] == 2;
        }
    EXPECT_EQ(one, 270);
    EXPECT_EQ(two, 0);
    EXPECT_EQ(painter.EditorTopLevel(), 2);
    // The highest button down wins.
    drawHost.LevelsDown = {2, 4};
    painter.FullRedraw();
    EXPECT_EQ(painter.EditorTopLevel(), 3);
    EXPECT_EQ(painter.EditMap[100][100].Z, 4);
}

TEST_F(EditMapTest, WithNoLevelButtonDownTheLastLevelStays)
{
    drawHost.LevelsDown = {2};
    painter.FullRedraw();
    drawHost.LevelsDown = {};
    painter.FullRedraw();
    EXPECT_EQ(painter.EditorTopLevel(), 1);
    EXPECT_EQ(painter.EditMap[100][100].Z, 2);
}

TEST_F(EditMapTest, OutsideTheEditorTheEditMapIsLeftAlone)
{
    drawHost.LevelsDown = {5};
    painter.FullRedraw();
    const TCellPos kept = At(100, 100);
    ASSERT_TRUE(kept.IsSet());
    gs.EditorMode = false;
    Place(1, 3, 5, 5);
    painter.FullRedraw();
    EXPECT_EQ(At(100, 100), kept);
}

}  // namespace
