/*
 * Drives tile selection and pair removal and checks both the resulting state and the exact order
 * of the calls made to the host. Most tests go the way of a mouse click: a number is put in the
 * host's pick map, ChoisitPai looks it up, and the tile is selected, dropped, swapped or removed
 * with its partner. The two-player test calls SelectTile and CheckPair directly, and one test
 * calls RemovePair with pairs it must refuse. A removal touches the board, the positions, the
 * history and the tile count, so several tests check that these stay in step.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/board/BoardFixture.h"

namespace {

class SelectionTest : public BoardTest {
protected:
    // 1, 2 (group 0) and 5 (group 1) free; 9 covered by 13; flowers 109, 112; seasons 113, 116.
    void SetUp() override
    {
        // Nine tiles end up on the board, so the first removal writes history entries 145 - 9 =
        // 136 and 137.
        EmptyBoard();
        Place(1, 2, 2, 1);
        Place(2, 6, 2, 1);
        Place(5, 10, 2, 1);
        Place(9, 16, 2, 1);
        Place(13, 16, 2, 2);
        Place(109, 2, 10, 1);
        Place(112, 6, 10, 1);
        Place(113, 10, 10, 1);
        Place(116, 14, 10, 1);
        // 13 lies on the same cell one level up; the refusal cases depend on 9 being blocked.
        ASSERT_FALSE(game.Dispo(9));
    }

    // A left click where the pick map shows tile t.
    void Click(int t)
    {
        // The pick map has one entry for 3 by 3 pixels: the point (3t + 1, 4) falls in column t of
        // row 1. The board column passed along is the same x divided by 20, so tile 5 gives x = 16
        // and column 0.
        host.Pick[1][t] = static_cast<std::uint8_t>(t);
        game.ChoisitPai({3 * t + 1, 4}, (3 * t + 1) / 20, 0, TMouseButton::Left);
    }
    Calls ClickCalls(int t)
    {
        // Without this the calls of earlier clicks would be counted too.
        host.Clear();
        Click(t);
        return host.Calls;
    }
};

struct StepCase {
    std::string name;
    std::vector<int> before;  // clicks first
    int click;
    Calls calls;   // what the last click does
    int first;     // P1First afterwards
    bool removed;  // the last click removed a pair
};

// A click first clears the hall panel, then sounds, then repaints. A refused tile leaves the
// earlier selection as it was, so a pair can still be finished after it. Flowers match flowers and
// seasons match seasons, though the numbers differ, but a flower does not match a season.
const StepCase kSteps[] = {
    {"select a free tile", {}, 1, {"ClearRepaintHallPanel", "SonOK(1)"}, 1, false},
    {"refuse a blocked first tile", {}, 9, {"ClearRepaintHallPanel", "SonBip"}, 0, false},
    {"deselect by choosing it again", {1}, 1, {"ClearRepaintHallPanel", "SonOK(1)"}, 0, false},
    {"refuse a blocked second tile", {1}, 9, {"ClearRepaintHallPanel", "SonBip"}, 1, false},
    {"switch to a tile of another group", {1}, 5, {"ClearRepaintHallPanel", "SonOK(5)", "RedrawTile(1)"}, 5, false},
    {"flower after season switches",
     {113},
     112,
     {"ClearRepaintHallPanel", "SonOK(112)", "RedrawTile(113)"},
     112,
     false},
    {"remove a pair",
     {1},
     2,
     {"ClearRepaintHallPanel", "SonOK(2)", "RedrawTile(1)", "RedrawTile(2)", "SonRemove"},
     0,
     true},
    {"two flowers pair",
     {109},
     112,
     {"ClearRepaintHallPanel", "SonOK(112)", "RedrawTile(109)", "RedrawTile(112)", "SonRemove"},
     0,
     true},
    {"two seasons pair",
     {116},
     113,
     {"ClearRepaintHallPanel", "SonOK(113)", "RedrawTile(116)", "RedrawTile(113)", "SonRemove"},
     0,
     true},
    {"the pair after a refused second",
     {1, 9},
     2,
     {"ClearRepaintHallPanel", "SonOK(2)", "RedrawTile(1)", "RedrawTile(2)", "SonRemove"},
     0,
     true},
};

}  // namespace

TEST_F(SelectionTest, StateMachineSteps)
{
    for (const StepCase& c : kSteps) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture object, so the board is laid again for each.
        SetUp();
        for (int t : c.before)
            Click(t);
        // Taken after the preparing clicks, so the difference is due to the last one.
        const int left = game.TilesLeft;
        EXPECT_EQ(ClickCalls(c.click), c.calls);
        EXPECT_EQ(game.P1First, c.first);
        EXPECT_EQ(game.P1Second, 0);  // never left set after a click
        EXPECT_EQ(game.TilesLeft, c.removed ? left - 2 : left);
    }
}

TEST_F(SelectionTest, RemovalClearsEachCellBeforeItsRepaintAndItsPositionAfter)
{
    const int left = game.TilesLeft;
    // Copied now, because the removal clears the positions.
    const TCellPos p1 = game.TilePos[1];
    const TCellPos p2 = game.TilePos[2];
    std::vector<std::string> seen;
    // The hook looks at the game in the middle of the removal, at the moment of each host call. It
    // has to come off before the second pair, when SonRemove would see left - 4.
    host.OnCall = [&](const std::string& call) {
        if (call == "RedrawTile(1)" || call == "RedrawTile(2)") {
            const int t = call == "RedrawTile(1)" ? 1 : 2;
            const TCellPos p = t == 1 ? p1 : p2;
            EXPECT_EQ(game.TilePos[t], p) << call;    // position still held for the repaint
            EXPECT_EQ(game.Board.At(p), 0) << call;   // cell already cleared
            EXPECT_EQ(game.TilesLeft, left) << call;  // the count drops only after both
            // Both are unsigned, so the sum is 0 just when neither tile is selected: the selection
            // is dropped before the first repaint.
            EXPECT_EQ(game.P1First + game.P1Second, 0) << call;
        }
        if (call == "SonRemove") {
            EXPECT_EQ(game.TilesLeft, left - 2);
        }
        seen.push_back(call);
    };
    Click(1);
    Click(2);
    EXPECT_FALSE(game.TilePos[1].IsSet());
    EXPECT_FALSE(game.TilePos[2].IsSet());
    EXPECT_EQ(game.History[145 - left], (THistoryEntry{1, p1.X, p1.Y, p1.Z}));
    EXPECT_EQ(game.History[146 - left], (THistoryEntry{2, p2.X, p2.Y, p2.Z}));

    // The next pair goes into the next two entries.
    host.OnCall = nullptr;
    // Chosen in falling order, to show that the history keeps the order of the clicks and not of
    // the numbers.
    Click(112);
    Click(109);
    EXPECT_EQ(game.History[147 - left].Tile, 112);
    EXPECT_EQ(game.History[148 - left].Tile, 109);
    EXPECT_EQ(game.TilesLeft, left - 4);
}

TEST_F(SelectionTest, ClicksOutsideTheBoardSelectNothingAndPlayNothing)
{
    // With this on, a look into the pick map appears in Calls, so its absence below shows that the
    // click was turned away before the lookup.
    host.RecordQueries = true;
    Click(1);
    struct Case {
        TPoint point;
        int column, row;
    };
    // Two negative pixels, then a column or row just outside 0 to 34 and 0 to 20.
    const Case cases[] = {{{-1, 3}, 0, 0}, {{3, -1}, 0, 0}, {{3, 3}, -1, 0},
                          {{3, 3}, 35, 0}, {{3, 3}, 0, -1}, {{3, 3}, 0, 21}};
    for (const Case& c : cases) {
        host.Clear();
        // The point (3,3) maps to this entry. If such a click got through, tile 2 would pair with
        // the selected tile 1.
        host.Pick[1][1] = 2;
        game.ChoisitPai(c.point, c.column, c.row, TMouseButton::Left);
        EXPECT_EQ(host.Calls, (Calls{"ClearRepaintHallPanel"})) << c.point.X << "," << c.point.Y << " " << c.column;
        EXPECT_EQ(game.P1First, 1);
    }
    // The last column and row are inside; an empty pick there selects nothing.
    host.Clear();
    game.ChoisitPai({680, 500}, 34, 20, TMouseButton::Middle);
    // 680 / 3 = 226 and 500 / 3 = 166, rounded down.
    EXPECT_EQ(host.Calls, (Calls{"ClearRepaintHallPanel", "PickMapAt(226,166)"}));
    EXPECT_EQ(game.P1First, 1);
}

TEST_F(SelectionTest, InTheEditorTheClickGoesToTheEditorOnly)
{
    Click(1);
    game.EditorMode = true;
    host.Clear();
    game.ChoisitPai({30, 40}, 1, 1, TMouseButton::Left);
    // The click is handed on with its pixel and cell unchanged, after the hall panel is cleared
    // and with no sound.
    EXPECT_EQ(host.Calls, (Calls{"ClearRepaintHallPanel", "EditorClick(30,40,1,1)"}));
    EXPECT_EQ(game.P1First, 1);
}

TEST_F(SelectionTest, RemovingTheLastPairLeavesTheEndToTheNextRefresh)
{
    EmptyBoard();
    Place(141, 2, 2, 1);
    Place(144, 20, 2, 1);
    Click(141);
    EXPECT_EQ(ClickCalls(144),
              (Calls{"ClearRepaintHallPanel", "SonOK(144)", "RedrawTile(141)", "RedrawTile(144)", "SonRemove"}));
    EXPECT_EQ(game.TilesLeft, 0);
    // With two tiles left the entries are 145 - 2 = 143 and 146 - 2 = 144.
    EXPECT_EQ(game.History[143].Tile, 141);
    EXPECT_EQ(game.History[144].Tile, 144);
    // The removal brings the count to 0 but does not itself mark the game as over.
    EXPECT_FALSE(game.BoardCleared);
}

TEST_F(SelectionTest, ARemovalNeverTouchesTilesOffTheBoard)
{
    // A marker in the entry that the next removal would write, 145 - 9 = 136.
    game.History[136] = {77, 7, 7, 7};
    const TBoard board = game.Board;
    const int left = game.TilesLeft;
    struct Case {
        int first, second;
    };
    // Tile 3 is not on the board, in either role; then the same tile twice, and no first tile at
    // all.
    const Case cases[] = {{1, 3}, {3, 1}, {1, 1}, {0, 2}};
    for (const Case& c : cases) {
        host.Clear();
        game.P1First = static_cast<std::uint8_t>(c.first);
        game.P1Second = static_cast<std::uint8_t>(c.second);
        game.RemovePair(plOne);
        EXPECT_EQ(game.TilesLeft, left);
        EXPECT_TRUE(game.Board == board);
        EXPECT_EQ(game.History[136], (THistoryEntry{77, 7, 7, 7}));
        EXPECT_TRUE(host.Calls.empty());
        // The selection is dropped even though nothing was removed.
        EXPECT_EQ(game.P1First + game.P1Second, 0);
    }
}

TEST_F(SelectionTest, FirstPairOfATraditionalDealFillsEntriesOneAndTwo)
{
    game.ResetGame();
    game.IsItFree();
    const auto [a, b] = FirstFreePair();
    // The higher number goes first, so entry 1 must hold b; with 144 tiles left the index is 145 -
    // 144 = 1.
    Click(b);
    Click(a);
    EXPECT_EQ(game.TilesLeft, 142);
    EXPECT_EQ(game.History[1].Tile, b);
    EXPECT_EQ(game.History[2].Tile, a);
}

TEST_F(SelectionTest, FirstPairAfterARiversDealFillsEntries61And62)
{
    game.ResetGame();
    game.NewArcadeMahjonggGame1Click();
    // Put tile 2 on the place beside tile 1, so a path surely joins them.
    const TCellPos p1 = game.TilePos[1];
    // The place to the right, or to the left when tile 1 is in column 30, the last one.
    const TCellPos beside{p1.X == 30 ? 28 : p1.X + 2, p1.Y, 1};
    const int other = game.Board.At(beside);
    // Swaps tile 2 with the tile lying there. Board and TilePos must both change, or the removal
    // would work on the wrong cells.
    if (other != 2) {
        const TCellPos p2 = game.TilePos[2];
        game.Board.Set(beside, 2);
        game.Board.Set(p2, static_cast<std::uint8_t>(other));
        game.TilePos[2] = beside;
        game.TilePos[other] = p2;
    }
    Click(1);
    EXPECT_EQ(ClickCalls(2),
              (Calls{"ClearRepaintHallPanel", "SonOK(2)", "RedrawTile(1)", "RedrawTile(2)", "SonRemove"}));
    EXPECT_EQ(game.TilesLeft, 82);
    // A Rivers deal has 84 tiles, so the first pair goes to 145 - 84 = 61 and 62.
    EXPECT_EQ(game.History[61], (THistoryEntry{1, p1.X, p1.Y, 1}));
    EXPECT_EQ(game.History[62], (THistoryEntry{2, beside.X, beside.Y, 1}));
}

TEST_F(SelectionTest, InRiversAMatchNoPathReachesBecomesTheFirstSelection)
{
    EmptyBoard();
    game.RiversMode = true;
    Place(1, 10, 9, 1);  // boxed in by four tiles of other groups
    Place(5, 8, 9, 1);
    Place(9, 12, 9, 1);
    Place(13, 10, 7, 1);
    Place(17, 10, 11, 1);
    Place(2, 20, 9, 1);
    Place(3, 24, 9, 1);  // in line with 2 over an empty place
    Click(2);
    // 1 and 2 match, but without a path the click acts like one on another group: 1 is selected
    // and 2 is repainted.
    EXPECT_EQ(ClickCalls(1), (Calls{"ClearRepaintHallPanel", "SonOK(1)", "RedrawTile(2)"}));
    EXPECT_EQ(game.P1First, 1);
    EXPECT_EQ(game.TilesLeft, 7);

    Click(2);  // 1 -> 2: switch again, 2 is first
    EXPECT_EQ(game.P1First, 2);
    // 2 and 3 lie in row 9 at columns 20 and 24, and the one place between them, column 22, is
    // empty.
    EXPECT_EQ(ClickCalls(3),
              (Calls{"ClearRepaintHallPanel", "SonOK(3)", "RedrawTile(2)", "RedrawTile(3)", "SonRemove"}));
    EXPECT_EQ(game.TilesLeft, 5);
}

TEST_F(SelectionTest, KeyboardPlayersKeepTheirOwnPairsAndScore)
{
    game.TwoPlayerMode = true;
    game.SelectTile(plTwo, 1);
    game.CheckPair(plTwo);
    game.SelectTile(plOne, 1);  // both hold tile 1
    game.CheckPair(plOne);
    EXPECT_EQ(game.P1First, 1);
    EXPECT_EQ(game.P2First, 1);

    host.Clear();
    host.OnCall = [&](const std::string& call) {
        if (call == "SonRemove") {
            // The score must already be counted when the sound is played.
            EXPECT_EQ(game.PlayerScore[plTwo], 100);
        }
    };
    game.SelectTile(plTwo, 2);
    game.CheckPair(plTwo);
    // No hall panel call here, as that comes from ChoisitPai, which the keyboard path does not
    // use.
    EXPECT_EQ(host.Calls, (Calls{"SonOK(2)", "RedrawTile(1)", "RedrawTile(2)", "SonRemove"}));
    EXPECT_EQ(game.PlayerScore[plTwo], 100);
    EXPECT_EQ(game.PlayerScore[plOne], 0);
    // Player 1's selection went with the removed tile.
    EXPECT_EQ(game.P1First, 0);
    EXPECT_EQ(game.P2First, 0);

    // Player 2 deselects through TestStile4.
    host.OnCall = nullptr;
    game.SelectTile(plTwo, 5);
    host.Clear();
    game.SelectTile(plTwo, 5);
    game.CheckPair(plTwo);
    // Dropping the tile makes no call beyond the sound of the selection.
    EXPECT_EQ(host.Calls, (Calls{"SonOK(5)"}));
    EXPECT_EQ(game.P2First, 0);
}

TEST_F(SelectionTest, ASolitairePairScoresNothing)
{
    Click(1);
    Click(2);
    // The 100 points of a pair are given in the two-player game.
    EXPECT_EQ(game.PlayerScore[plOne], 0);
}

TEST_F(SelectionTest, PlayingFreePairsKeepsBoardPositionsHistoryAndCountInStep)
{
    for (int bn : {bnTraditional, bnBigHole, bnTheater, bnBeatle}) {
        SCOPED_TRACE(bn);
        game.BoardNumber = bn;
        game.ResetGame();
        for (;;) {
            // The moves must be counted again after every removal, as MovesLeft still tells of the
            // board before it.
            game.IsItFree();
            if (game.MovesLeft == 0) break;
            const auto [a, b] = FirstFreePair();
            // Both positions are needed for the history check and are gone after the removal.
            const TCellPos pa = game.TilePos[a];
            const TCellPos pb = game.TilePos[b];
            const int left = game.TilesLeft;
            Click(a);
            Click(b);
            // Also ends the loop if a click pair removes nothing, which would otherwise repeat for
            // ever.
            ASSERT_EQ(game.TilesLeft, left - 2);
            EXPECT_EQ(game.History[145 - left], (THistoryEntry{static_cast<std::uint8_t>(a), pa.X, pa.Y, pa.Z}));
            EXPECT_EQ(game.History[146 - left], (THistoryEntry{static_cast<std::uint8_t>(b), pb.X, pb.Y, pb.Z}));

            int onBoard = 0;
            for (int n = 1; n <= 144; ++n)
                onBoard += game.OnBoard(n);
            ASSERT_EQ(onBoard, game.TilesLeft);
            // Each occupied cell must be the position its tile reports, so no tile number can
            // stand in two cells.
            for (int z = 1; z <= 5; ++z)
                for (int y = 1; y <= 20; ++y)
                    for (int x = 1; x <= 34; ++x) {
                        const int v = game.Board.At(x, y, z);
                        if (v != 0) {
                            ASSERT_EQ(game.TilePos[v], (TCellPos{x, y, z}));
                        }
                    }
        }
        // At least one pair was played; a deal without moves would pass the loop with nothing
        // checked.
        EXPECT_LT(game.TilesLeft, 144);
    }
}
