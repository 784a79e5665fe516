/*
 * Runs two-player keyboard play on a real board and painter, with a fake host that records its
 * calls as strings. A tick reads the pressed slots from gs.KeyState, moves both cursors, finds
 * their levels, carries out the selections and, once the areas around the cursors are repainted,
 * shows the scores. The tests read the outcome from the game state, the recorded calls and the
 * areas reported to the draw host. The last test takes the longer way, from key presses through
 * the clock tick to the cursors.
 */
#include "window/KeyboardPlay.h"

#include "platform/KeyState.h"
#include "tests/board/FakeHost.h"
#include "tests/draw/DrawFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

using Calls = std::vector<std::string>;

// A two-player game on a board built by hand, with the real painter.
class KeyboardTest : public ::testing::Test {
protected:
    // The tile count starts at 0 because Place adds to it; the cursors start two cells apart in x
    // and y, on level 1.
    KeyboardTest()
    {
        gs.TwoPlayerMode = true;
        gs.Stopped = false;
        gs.TilesLeft = 0;
        SetCursor(plOne, 10, 10, 1);
        SetCursor(plTwo, 12, 12, 1);
    }

    // Keeps the board cell, the tile's stored position and the tile count in step. Setting the
    // cell alone would leave TilesLeft wrong after a pair is removed. Positions count from 1.
    void Place(int t, int x, int y, int z)
    {
        gs.Board.Set(x, y, z, static_cast<std::uint8_t>(t));
        gs.TilePos[static_cast<std::size_t>(t)] = TCellPos{x, y, z};
        gs.TilesLeft = static_cast<std::uint8_t>(gs.TilesLeft + 1);
    }

    void SetCursor(TPlayer p, int x, int y, int z)
    {
        gs.CursorX[p] = x;
        gs.CursorY[p] = y;
        gs.CursorZ[p] = z;
    }

    // One tick with these slots down.
    void Tick(std::initializer_list<TKeySlot> pressed)
    {
        // Cleared first, so a key from an earlier tick is not still held. The flags carry no
        // order: when several slots are down, MoveCursors decides which acts first.
        gs.KeyState.fill(0);
        for (const TKeySlot s : pressed)
            gs.KeyState[s] = 1;
        play.MoveCursors();
    }

    // The calls of the last tick without the repaints the painter made.
    Calls Actions() const
    {
        // The host's list grows until it is cleared, so call host.Clear() before the tick to see
        // that tick alone.
        Calls out;
        for (const std::string& c : host.Calls)
            if (c != "ClearRepaintHallPanel") out.push_back(c);
        return out;
    }

    FakeHost host;
    GameState gs{host};
    RecordingDrawHost drawHost;
    Painter painter{gs, drawHost};
    KeyboardPlay play{gs, painter, host};
};

struct MoveCase {
    const char* name;
    TPlayer player;
    int x, y;
    // The array behind a braced list lives as long as the table row it belongs to, so walk the
    // table by reference; a copied row would not own its keys.
    std::initializer_list<TKeySlot> keys;
    int wantX, wantY;
};

// Columns run from 0 to 34 and rows from 0 to 20. A step past an end lands 34 columns or 20 rows
// back, so left from 0 gives 33 and right from 34 gives 1. The opposite-key rows fix the order:
// left then right from column 0 goes 0, 33, 34, whereas right then left would end at 0.
TEST_F(KeyboardTest, CursorsMoveOneCellAndWrapPastTheEdges)
{
    const MoveCase cases[] = {
        {"p1 left", plOne, 10, 10, {ksP1Left}, 9, 10},
        {"p1 right", plOne, 10, 10, {ksP1Right}, 11, 10},
        {"p1 up", plOne, 10, 10, {ksP1Up}, 10, 9},
        {"p1 up, second key", plOne, 10, 10, {ksP1UpAlt}, 10, 9},
        {"p1 down", plOne, 10, 10, {ksP1Down}, 10, 11},
        {"p1 down, second key", plOne, 10, 10, {ksP1DownAlt}, 10, 11},
        {"p2 left", plTwo, 10, 10, {ksP2Left}, 9, 10},
        {"p2 right", plTwo, 10, 10, {ksP2Right}, 11, 10},
        {"p2 up", plTwo, 10, 10, {ksP2Up}, 10, 9},
        {"p2 down", plTwo, 10, 10, {ksP2Down}, 10, 11},
        {"left to column 0", plOne, 1, 5, {ksP1Left}, 0, 5},
        {"left from column 0", plOne, 0, 5, {ksP1Left}, 33, 5},
        {"right to column 34", plTwo, 33, 5, {ksP2Right}, 34, 5},
        {"right from column 34", plTwo, 34, 5, {ksP2Right}, 1, 5},
        {"up from row 0", plTwo, 5, 0, {ksP2Up}, 5, 19},
        {"down to row 20", plOne, 5, 19, {ksP1Down}, 5, 20},
        {"down from row 20", plOne, 5, 20, {ksP1DownAlt}, 5, 1},
        {"both up keys move one row", plOne, 5, 5, {ksP1Up, ksP1UpAlt}, 5, 4},
        {"both down keys move one row", plOne, 5, 5, {ksP1Down, ksP1DownAlt}, 5, 6},
        {"p1 left then right at column 0", plOne, 0, 5, {ksP1Left, ksP1Right}, 34, 5},
        {"p2 left then right at column 0", plTwo, 0, 5, {ksP2Right, ksP2Left}, 34, 5},
        // Player 1 goes up before down, player 2 down before up.
        {"p1 up then down at row 0", plOne, 5, 0, {ksP1Up, ksP1Down}, 5, 20},
        {"p2 down then up at row 0", plTwo, 5, 0, {ksP2Up, ksP2Down}, 5, 0},
        {"p2 diagonal", plTwo, 34, 20, {ksP2Right, ksP2Down}, 1, 1},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetCursor(plOne, 10, 10, 1);
        SetCursor(plTwo, 12, 12, 1);
        SetCursor(c.player, c.x, c.y, 1);
        const TPlayer other = c.player == plOne ? plTwo : plOne;
        const int otherX = gs.CursorX[other];
        const int otherY = gs.CursorY[other];
        Tick(c.keys);
        EXPECT_EQ(gs.CursorX[c.player], c.wantX);
        EXPECT_EQ(gs.CursorY[c.player], c.wantY);
        EXPECT_EQ(gs.CursorX[other], otherX);
        EXPECT_EQ(gs.CursorY[other], otherY);
    }
}

struct LevelCase {
    const char* name;
    std::initializer_list<TCellPos> anchors;
    int x, y;
    int want;
};

// The search covers the cells up to one step away in x and y and yields the highest level with a
// tile anchored there, or 1 if there is none. From (10, 10) it sees (9, 9, 5) but not (12, 10, 4).
// At (34, 20) its look reaches column 35 and row 21, past the last cells.
TEST(CursorLevel, HighestLevelWithAnAnchorAmongTheNineCells)
{
    const LevelCase cases[] = {
        {"empty board", {}, 10, 10, 1},
        {"a tile on level 1 only", {{10, 10, 1}}, 10, 10, 1},
        {"on the cell", {{10, 10, 3}}, 10, 10, 3},
        {"a corner neighbour", {{9, 11, 2}}, 10, 10, 2},
        {"two cells away", {{12, 10, 4}, {10, 8, 4}}, 10, 10, 1},
        {"the highest wins", {{11, 9, 2}, {9, 9, 5}, {10, 11, 3}}, 10, 10, 5},
        {"from column 0 and row 0", {{1, 1, 2}}, 0, 0, 2},
        {"past the right edge", {{34, 20, 4}}, 34, 20, 4},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        TBoard board;
        std::uint8_t t = 1;
        for (const TCellPos& p : c.anchors)
            board.Set(p, t++);
        EXPECT_EQ(CursorLevel(board, c.x, c.y), c.want);
    }
}

TEST_F(KeyboardTest, EachTickFindsTheLevelsRepaintsBothAreasAndShowsTheScores)
{
    Place(1, 11, 10, 2);  // by player 1's new place
    Place(9, 13, 13, 4);  // by player 2's place
    gs.PlayerScore[plOne] = 300;
    gs.PlayerScore[plTwo] = 1200;
    // Player 1 steps onto tile 1's cell and rises to level 2; player 2, without a key, rises to
    // level 4 because tile 9 lies diagonally next to (12, 12).
    Tick({ksP1Right});
    EXPECT_EQ(gs.CursorZ[plOne], 2);
    EXPECT_EQ(gs.CursorZ[plTwo], 4);

    // Each area is the image rectangle of a tile at the cursor, Buffer = dirty - (26, 19).
    // Player 1: (10, 10, 1) -> (11, 10, 2); player 2 stays at (12, 12) and rises to level 4.
    // Player 1: (216, 229)-(262, 285) and (242, 223)-(288, 279).
    const TRect p1 = Rect(216 - 26, 223 - 19, 288 - 26, 285 - 19);
    // Player 2: (256, 279)-(302, 335) and (274, 261)-(320, 317).
    const TRect p2 = Rect(256 - 26, 261 - 19, 320 - 26, 335 - 19);
    // An area joins the cursor's old and new rectangles, so the old mark is wiped as well; a
    // cursor that rises without moving needs this too.
    ASSERT_EQ(drawHost.Changed.size(), 2u);
    EXPECT_EQ(drawHost.Changed[0], p1);
    EXPECT_EQ(drawHost.Changed[1], p2);
    EXPECT_EQ(painter.DirtyRect, kFullRect);
    EXPECT_EQ(host.Calls, (Calls{"ClearRepaintHallPanel", "ShowMessage(Player 1 : 300 / Player 2 : 1200)"}));
}

TEST_F(KeyboardTest, WithNoKeyDownTheDealsCursorsFindTheirLevels)
{
    gs.New2playergame1Click();  // the Traditional layout
    host.Clear();
    play.MoveCursors();
    // Traditional: (11, 9) of level 2 lies next to (10, 10); (13, 11) of level 3 next to (12, 12).
    EXPECT_EQ(gs.CursorX[plOne], 10);
    EXPECT_EQ(gs.CursorY[plOne], 10);
    EXPECT_EQ(gs.CursorZ[plOne], 2);
    EXPECT_EQ(gs.CursorZ[plTwo], 3);
    EXPECT_EQ(Actions(), (Calls{"ShowMessage(Player 1 : 0 / Player 2 : 0)"}));
}

TEST_F(KeyboardTest, EachSelectKeyChoosesTheTileAnchoredUnderItsCursor)
{
    Place(1, 10, 10, 1);
    Place(5, 12, 12, 1);
    host.Clear();
    Tick({ksP1Select});
    EXPECT_EQ(gs.P1First, 1);
    EXPECT_EQ(gs.P2First, 0);
    host.Clear();
    Tick({ksP2Select});
    EXPECT_EQ(gs.P2First, 5);
    EXPECT_EQ(gs.P1First, 1);
    EXPECT_EQ(Actions(), (Calls{"SonOK(5)", "ShowMessage(Player 1 : 0 / Player 2 : 0)"}));

    // The same tile again: deselected, with the select sound.
    host.Clear();
    Tick({ksP2Select});
    EXPECT_EQ(gs.P2First, 0);
    EXPECT_EQ(Actions(), (Calls{"SonOK(5)", "ShowMessage(Player 1 : 0 / Player 2 : 0)"}));
}

TEST_F(KeyboardTest, OffTheAnchorOrTheLevelASelectKeyDoesNothing)
{
    Place(1, 9, 10, 1);   // the cursor at (10, 10) stands on its right half
    Place(2, 12, 12, 1);  // under player 2's cursor, but ...
    Place(3, 13, 11, 2);  // ... the level search finds level 2, where (12, 12) is empty
    Tick({});
    ASSERT_EQ(gs.CursorZ[plOne], 1);
    ASSERT_EQ(gs.CursorZ[plTwo], 2);
    host.Clear();
    Tick({ksP1Select, ksP2Select});
    EXPECT_EQ(gs.P1First, 0);
    EXPECT_EQ(gs.P2First, 0);
    // An empty cell is silent, whereas a blocked tile answers a select key with SonBip.
    EXPECT_EQ(Actions(), (Calls{"ShowMessage(Player 1 : 0 / Player 2 : 0)"}));
}

TEST_F(KeyboardTest, ABlockedTileIsRefusedAndTheSelectionStays)
{
    // A tile is two cells wide, so those at columns 8 and 12 touch the one at 10 on either side.
    Place(1, 10, 10, 1);
    Place(2, 8, 10, 1);
    Place(3, 12, 10, 1);  // 1 now has neighbours on both sides
    Place(6, 12, 12, 1);
    SetCursor(plTwo, 12, 12, 1);
    Tick({ksP2Select});
    ASSERT_EQ(gs.P2First, 6);
    host.Clear();
    // Player 1 already stands here, so both players try the blocked tile and the host hears two
    // refusals.
    SetCursor(plTwo, 10, 10, 1);
    Tick({ksP2Select, ksP1Select});
    EXPECT_EQ(gs.P2First, 6);
    EXPECT_EQ(gs.P2Second, 0);
    EXPECT_EQ(gs.P1First, 0);
    EXPECT_EQ(Actions(), (Calls{"SonBip", "SonBip", "ShowMessage(Player 1 : 0 / Player 2 : 0)"}));
}

TEST_F(KeyboardTest, APairRemovedByPlayer2ScoresForPlayer2)
{
    Place(1, 12, 12, 1);
    Place(4, 20, 12, 1);  // same match group as 1
    Tick({ksP2Select});
    SetCursor(plTwo, 20, 12, 1);
    host.Clear();
    // The second pick completes the pair within the tick: both tiles leave, the count goes from 2
    // to 0 and the selection is emptied.
    Tick({ksP2Select});
    EXPECT_EQ(gs.PlayerScore[plTwo], 100);
    EXPECT_EQ(gs.PlayerScore[plOne], 0);
    EXPECT_EQ(gs.TilesLeft, 0);
    EXPECT_EQ(gs.P2First, 0);
    EXPECT_FALSE(gs.OnBoard(1));
    EXPECT_FALSE(gs.OnBoard(4));
    EXPECT_EQ(Actions(), (Calls{"SonOK(4)", "RedrawTile(1)", "RedrawTile(4)", "SonRemove",
                                "ShowMessage(Player 1 : 0 / Player 2 : 100)"}));
}

TEST_F(KeyboardTest, APairRemovedByPlayer1ScoresForPlayer1Only)
{
    Place(109, 10, 10, 1);
    Place(112, 10, 4, 1);  // two flowers
    Tick({ksP1Select});
    SetCursor(plOne, 10, 4, 1);
    Tick({ksP1Select});
    EXPECT_EQ(gs.PlayerScore[plOne], 100);
    EXPECT_EQ(gs.PlayerScore[plTwo], 0);
    EXPECT_EQ(host.Calls.back(), "ShowMessage(Player 1 : 100 / Player 2 : 0)");
}

TEST_F(KeyboardTest, AnotherGroupBecomesTheNewFirstSelection)
{
    Place(1, 10, 10, 1);
    Place(5, 10, 4, 1);
    Tick({ksP1Select});
    SetCursor(plOne, 10, 4, 1);
    host.Clear();
    // Tile 5 does not match tile 1, so it takes over as first pick, and tile 1 is redrawn to lose
    // its mark; no score changes.
    Tick({ksP1Select});
    EXPECT_EQ(gs.P1First, 5);
    EXPECT_EQ(gs.P1Second, 0);
    EXPECT_EQ(Actions(), (Calls{"SonOK(5)", "RedrawTile(1)", "ShowMessage(Player 1 : 0 / Player 2 : 0)"}));
}

TEST_F(KeyboardTest, BothSelectKeysAtOneTickPlayer2First)
{
    // Player 2 holds tile 1 and both cursors stand on tile 2, its partner.
    Place(1, 20, 4, 1);
    Place(2, 10, 10, 1);
    SetCursor(plTwo, 20, 4, 1);
    Tick({ksP2Select});
    SetCursor(plTwo, 10, 10, 1);
    host.Clear();
    // Player 2's step takes tiles 1 and 2 off the board before player 1's runs. In the other order
    // player 1 would have selected tile 2.
    Tick({ksP1Select, ksP2Select});
    EXPECT_EQ(gs.PlayerScore[plTwo], 100);
    EXPECT_EQ(gs.P1First, 0);
    // Player 1's step found the cell empty: no sound of its own.
    EXPECT_EQ(Actions(), (Calls{"SonOK(2)", "RedrawTile(1)", "RedrawTile(2)", "SonRemove",
                                "ShowMessage(Player 1 : 0 / Player 2 : 100)"}));
}

TEST(KeyMaps, QwertyAndAzertyTables)
{
    // The maps are indexed by TKeySlot, so the order of the entries counts as much as their
    // values; the two tables differ at indices 4, 5 and 9.
    EXPECT_EQ(QwertyKeys, (TKeyMap{0x68, 0x66, 0x64, 0x62, 0x41, 0x57, 0x45, 0x44, 0x58, 0x5A, 0x53, 0x65}));
    EXPECT_EQ(AzertyKeys, (TKeyMap{0x68, 0x66, 0x64, 0x62, 0x51, 0x5A, 0x45, 0x44, 0x58, 0x57, 0x53, 0x65}));
    // Player 2's keys are the keypad digits, as the key state gives them.
    EXPECT_EQ(QwertyKeys[ksP2Up], VirtualKeyOf(Qt::Key_8, Qt::KeypadModifier));
    EXPECT_EQ(QwertyKeys[ksP2Select], VirtualKeyOf(Qt::Key_5, Qt::KeypadModifier));
    EXPECT_EQ(AzertyKeys[ksP1Left], VirtualKeyOf(Qt::Key_Q, Qt::NoModifier));
}

// The clock tick polls the key state that the window feeds and runs the keyboard play.
TEST_F(KeyboardTest, TheTickRunsTheKeysOfTheChosenMap)
{
    // Answers the game's key queries from a TKeyState that the test presses and releases.
    struct KeyHost : FakeHost {
        TKeyState Keys;
        bool AsyncKeyDown(std::uint8_t vk) override { return Keys.Query(vk); }
    } keys;
    GameState game{keys};
    Painter drawing{game, drawHost};
    KeyboardPlay keyboard{game, drawing, keys};
    // Temps asks the host for MoveCursors, and this hook passes it on; without it the cursors
    // would stay put.
    keys.OnCall = [&keyboard](const std::string& call) {
        if (call == "MoveCursors") keyboard.MoveCursors();
    };
    game.TwoPlayerMode = true;
    game.Stopped = false;
    game.CursorX[plOne] = 10;
    game.CursorY[plOne] = 10;
    game.KeyMap = AzertyKeys;

    // 'A' is nothing on Azerty; 'Q' is player 1's left.
    keys.Keys.Press('A');
    game.Temps();
    EXPECT_EQ(game.CursorX[plOne], 10);
    keys.Keys.Release('A');
    keys.Keys.Press('Q');
    game.Temps();
    EXPECT_EQ(game.CursorX[plOne], 9);
    // Held: one cell per tick.
    game.Temps();
    EXPECT_EQ(game.CursorX[plOne], 8);
    // Pressed and released between two ticks: it still acts, once.
    keys.Keys.Release('Q');
    keys.Keys.Press('D');
    // TKeyState remembers the press until a query has seen it: the next tick moves 8 to 9, the one
    // after stays at 9.
    keys.Keys.Release('D');
    game.Temps();
    EXPECT_EQ(game.CursorX[plOne], 9);
    game.Temps();
    EXPECT_EQ(game.CursorX[plOne], 9);

    // The keyboard type changed mid-game acts from the next tick on.
    game.KeyMap = QwertyKeys;
    keys.Keys.Press('A');
    game.Temps();
    EXPECT_EQ(game.CursorX[plOne], 8);
    // Player 2 on the keypad.
    keys.Keys.Release('A');
    keys.Keys.Press(VirtualKeyOf(Qt::Key_6, Qt::KeypadModifier));
    const int x2 = game.CursorX[plTwo];
    game.Temps();
    EXPECT_EQ(game.CursorX[plTwo], x2 + 1);
}

}  // namespace
