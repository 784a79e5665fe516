/*
 * Checks which tiles count as free, through both ways the game offers: Dispo, which answers for
 * one tile, and IsItFree, which rebuilds FreeList, FreeCount and MovesLeft for the whole board.
 * Most tests lay a few tiles by hand on an emptied board, run IsItFree and read the list, whose
 * entries start at index 1. The two ways agree in a solitaire game but part in Rivers and editor
 * mode, where Dispo lets every tile on the board through and the list keeps to the solitaire rule.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/board/BoardFixture.h"

namespace {

struct FreeCase {
    std::string name;
    TCellPos tile;                     // tile 1 lies here
    std::vector<TCellPos> neighbours;  // tiles 5, 9, 13, ... (other groups) lie here
    bool free;
};

// A tile is held when it has neighbours on both sides, two columns away on its own level and at
// most one row up or down, or when a tile one level higher lies within one column and one row of
// it. For (10, 8, 2), the pair (8, 7, 2) and (12, 9, 2) holds it, while (8, 10, 2) and (12, 6, 2)
// are two rows off and do not. The edge cases look past the grid, where there is no neighbour.
const FreeCase kFreeCases[] = {
    {"alone", {10, 8, 2}, {}, true},
    {"left only, own row", {10, 8, 2}, {{8, 8, 2}}, true},
    {"right only, half a row lower", {10, 8, 2}, {{12, 9, 2}}, true},
    {"left and right, own row", {10, 8, 2}, {{8, 8, 2}, {12, 8, 2}}, false},
    {"left half up, right half down", {10, 8, 2}, {{8, 7, 2}, {12, 9, 2}}, false},
    {"left half down, right half up", {10, 8, 2}, {{8, 9, 2}, {12, 7, 2}}, false},
    {"left and right a full row apart", {10, 8, 2}, {{8, 10, 2}, {12, 6, 2}}, true},
    {"right three columns away", {10, 8, 2}, {{8, 8, 2}, {13, 8, 2}}, true},
    {"side tiles on the level above do not hold", {10, 6, 1}, {{8, 8, 2}, {12, 8, 2}}, true},
    {"side tiles on the level below do not hold", {10, 8, 3}, {{8, 8, 2}, {12, 8, 2}}, true},
    {"covered straight above", {10, 8, 2}, {{10, 8, 3}}, false},
    {"covered by (X+1, Y+1, Z+1)", {10, 8, 2}, {{11, 9, 3}}, false},
    {"covered by (X-1, Y-1, Z+1)", {10, 8, 2}, {{9, 7, 3}}, false},
    {"covered by (X+1, Y-1, Z+1)", {10, 8, 2}, {{11, 7, 3}}, false},
    {"not covered by (X+2, Y, Z+1)", {10, 8, 2}, {{12, 8, 3}}, true},
    {"not covered by (X, Y+2, Z+1)", {10, 8, 2}, {{10, 10, 3}}, true},
    {"not covered from two levels up", {10, 8, 2}, {{10, 8, 4}}, true},
    {"level 5 alone", {10, 8, 5}, {}, true},
    {"level 5 with one side", {10, 8, 5}, {{12, 8, 5}}, true},
    {"level 5 held on both sides", {10, 8, 5}, {{8, 8, 5}, {12, 8, 5}}, false},
    {"left edge: column 1 with a right neighbour", {1, 8, 1}, {{3, 8, 1}}, true},
    {"left edge: column 2 with a right neighbour", {2, 8, 1}, {{4, 9, 1}}, true},
    {"right edge: column 34 with a left neighbour", {34, 8, 1}, {{32, 8, 1}}, true},
    {"right edge: column 33 with a left neighbour", {33, 8, 1}, {{31, 7, 1}}, true},
    {"top row held on both sides", {10, 1, 1}, {{8, 1, 1}, {12, 2, 1}}, false},
    {"bottom row covered", {10, 20, 1}, {{11, 20, 2}}, false},
    {"corner cell covered from the corner", {1, 1, 4}, {{1, 1, 5}}, false},
};

class FreeRuleTest : public BoardTest {};

}  // namespace

TEST_F(FreeRuleTest, TableOfCases)
{
    for (const FreeCase& c : kFreeCases) {
        SCOPED_TRACE(c.name);
        // All cases share one game, so the tiles of the last one must go first.
        EmptyBoard();
        Place(1, c.tile.X, c.tile.Y, c.tile.Z);
        int n = 5;
        for (const TCellPos& p : c.neighbours) {
            // Groups here are runs of four numbers, 1..4, 5..8 and so on, so steps of 4 put each
            // neighbour in a group of its own.
            Place(n, p.X, p.Y, p.Z);
            n += 4;
        }
        EXPECT_EQ(game.Dispo(1), c.free);
        game.IsItFree();
        // The search ends after FreeCount entries, because what lies beyond them in the array is
        // not part of the list.
        const bool listed = std::find(game.FreeList.begin() + 1, game.FreeList.begin() + 1 + game.FreeCount, 1) !=
                            game.FreeList.begin() + 1 + game.FreeCount;
        EXPECT_EQ(listed, c.free);
    }
}

TEST_F(FreeRuleTest, RiversAndEditorFreeEveryTileForDispoButNotForTheList)
{
    EmptyBoard();
    Place(1, 10, 8, 2);
    Place(5, 8, 8, 2);
    Place(9, 12, 8, 2);
    // Tile 1 is now held on both sides by 5 and 9 and covered by 13, so only the mode can make
    // Dispo accept it.
    Place(13, 10, 8, 3);
    for (bool rivers : {true, false}) {
        game.RiversMode = rivers;
        game.EditorMode = !rivers;
        EXPECT_TRUE(game.Dispo(1));
        game.IsItFree();
        EXPECT_EQ(game.FreeCount, 3);  // 5, 9, 13
        EXPECT_EQ(game.FreeList[1], 5);
    }
}

TEST_F(FreeRuleTest, ATileOffTheBoardIsNeitherFreeNorListed)
{
    EmptyBoard();
    Place(1, 10, 8, 1);
    Place(2, 20, 8, 1);
    // 2's position no longer holds 2; 3 has a position of nothing; 4 lies outside the grid.
    game.Board.Set(20, 8, 1, 0);
    game.TilePos[3] = {14, 8, 1};
    game.TilePos[4] = {0, 5, 1};
    // In this mode Dispo accepts any tile that is on the board, so each refusal below comes from
    // the position check and not from neighbours.
    game.RiversMode = true;
    for (int t : {2, 3, 4, 0, 145, 255})
        EXPECT_FALSE(game.Dispo(t)) << t;
    game.IsItFree();
    EXPECT_EQ(game.FreeCount, 1);
    EXPECT_EQ(game.FreeList[1], 1);
}

TEST_F(FreeRuleTest, MovesLeftCountsNeighbouringEntriesOfOneGroup)
{
    struct Case {
        std::vector<int> tiles;
        int moves;
    };
    // Counts neighbours in the list, not possible pairs: 5, 6, 7, 8 give 3, though six pairs could
    // be picked. In 1, 3, 9, 10, 11 they are 1-3, 9-10 and 10-11. The last case is laid out of
    // order and still gives 2, since the list is sorted by tile number.
    const Case cases[] = {
        {{5, 6, 7, 8}, 3},     {{109, 110, 111, 112}, 3}, {{108, 109}, 0}, {{112, 113}, 0},
        {{113, 114, 116}, 2},  {{1, 3, 9, 10, 11}, 3},    {{7}, 0},        {{}, 0},
        {{144, 1, 143, 2}, 2},
    };
    for (const Case& c : cases) {
        EmptyBoard();
        PlaceApart(c.tiles);
        game.IsItFree();
        EXPECT_EQ(game.MovesLeft, c.moves) << ::testing::PrintToString(c.tiles);
        EXPECT_EQ(game.FreeCount, c.tiles.size());
        EXPECT_TRUE(std::is_sorted(game.FreeList.begin() + 1, game.FreeList.begin() + 1 + game.FreeCount));
    }
}

TEST_F(FreeRuleTest, AFreshRiversBoardHasTwelveFreeTilesAtTheRowEnds)
{
    game.NewArcadeMahjonggGame1Click();
    game.IsItFree();
    // Six rows with two ends each. The tiles between have a neighbour on both sides, and the list
    // ignores that Rivers pairs are joined by paths.
    ASSERT_EQ(game.FreeCount, 12);
    for (int i = 1; i <= game.FreeCount; ++i) {
        const TCellPos& p = game.TilePos[game.FreeList[i]];
        EXPECT_TRUE(p.X == 4 || p.X == 30) << p.X;
    }
}

TEST_F(FreeRuleTest, TheFreeListIsRebuiltFromScratch)
{
    game.ResetGame();
    game.IsItFree();
    const int before = game.FreeCount;
    // Without this, two empty lists would pass the comparison below.
    ASSERT_GT(before, 0);
    game.IsItFree();
    EXPECT_EQ(game.FreeCount, before);
    // The top tile of the Traditional layout is always free and covers the four below it.
    const int top = game.Board.At(16, 10, 5);
    ASSERT_NE(top, 0);
    EXPECT_TRUE(game.Dispo(top));
    // (16, 10, 5) is one column, one row and one level up from this cell, so it covers the tile
    // here.
    EXPECT_FALSE(game.Dispo(game.Board.At(15, 9, 4)));
}
