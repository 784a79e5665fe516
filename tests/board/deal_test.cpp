/*
 * Checks what a deal puts on the board and what it resets, for the built-in, custom and Rivers
 * layouts. Most tests set a board number, a custom grid or a mode, run a deal command and hand the
 * expected cells to ExpectDealOf, which compares them with Board and TilePos in both directions.
 * The expected cells are sets of LayoutIndex values, so grids and Rivers places go through the
 * same check. Other tests read the host's call list for the order of a deal's side effects, or fix
 * the host's seed to compare shuffles. Within a test the deals share one game, so each also has to
 * clear away what the one before it left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/Layouts.h"
#include "tests/board/BoardFixture.h"

namespace {

// Every number 1..n lies on exactly one anchor of the grid's cells (or the Rivers places), TilePos
// agrees with Board, every anchor holds a tile, and numbers above n are off the board.
void ExpectDealOf(const GameState& g, const std::set<int>& slots, int n)
{
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(g.TilesLeft, n);
    // Entry 0 stays unused so that tile numbers 1..144 index directly.
    std::vector<int> seen(145, 0);
    for (int z = 1; z <= kLevels; ++z)
        for (int y = 1; y <= kRows; ++y)
            for (int x = 1; x <= kColumns; ++x) {
                const int v = g.Board.At(x, y, z);
                const bool slot = slots.count(LayoutIndex(x, y, z)) != 0;
                if (!slot) {
                    EXPECT_EQ(v, 0) << "cell outside the layout " << x << "," << y << "," << z;
                    continue;
                }
                // Has to abort rather than just report, because v is the index into `seen` on the
                // next line and a cell can hold up to 255.
                ASSERT_TRUE(v >= 1 && v <= n) << "anchor " << x << "," << y << "," << z << " holds " << v;
                ++seen[v];
                EXPECT_EQ(g.TilePos[v], (TCellPos{x, y, z}));
            }
    // Once each, which rules out a number dealt twice as well as one left out.
    for (int t = 1; t <= n; ++t)
        EXPECT_EQ(seen[t], 1) << "tile " << t;
    for (int t = n + 1; t <= 144; ++t) {
        EXPECT_FALSE(g.TilePos[t].IsSet()) << "tile " << t;
        EXPECT_FALSE(g.OnBoard(t)) << "tile " << t;
    }
}

std::set<int> SlotsOf(const TLayoutGrid& grid)
{
    // Only the value 1 marks an anchor; any other byte counts as an empty cell. The array index is
    // what LayoutIndex gives for the cell.
    std::set<int> s;
    for (int i = 0; i < kLayoutSize; ++i)
        if (grid[i] == 1) s.insert(i);
    return s;
}

std::set<int> RiversSlots()
{
    // Fourteen columns (4, 6, ... 30) by six rows (5, 7, ... 15) on level 1: 84 places.
    std::set<int> s;
    for (int x = 4; x <= 30; x += 2)
        for (int y = 5; y <= 15; y += 2)
            s.insert(LayoutIndex(x, y, 1));
    return s;
}

// The first `count` anchors of a grid in grid order.
TLayoutGrid FirstAnchors(const TLayoutGrid& grid, int count)
{
    TLayoutGrid out{};
    // Stops as soon as `count` is used up; a grid with fewer anchors comes out with all of them.
    for (int i = 0; i < kLayoutSize && count > 0; ++i)
        if (grid[i] == 1) {
            out[i] = 1;
            --count;
        }
    return out;
}

// Adds nothing to BoardTest but its own name in the test report. Each test gets a new host and
// game.
class DealTest : public BoardTest {};

}  // namespace

TEST_F(DealTest, EveryBuiltInLayoutDeals144Tiles)
{
    for (int bn : {bnTraditional, bnBigHole, bnTheater, bnBeatle}) {
        SCOPED_TRACE(bn);
        game.BoardNumber = bn;
        game.ResetGame();
        ExpectDealOf(game, SlotsOf(*BuiltInLayout(bn)), 144);
        EXPECT_EQ(game.BoardNumber, bn);
        EXPECT_EQ(game.TilesDealt, 144);
    }
}

TEST_F(DealTest, CustomGridsOfFewAnchorsDealTilesOneToN)
{
    TLayoutGrid two{};
    two[LayoutIndex(1, 1, 1)] = 1;
    two[LayoutIndex(34, 20, 5)] = 1;  // the far corner of the grid
    TLayoutGrid one{};
    one[LayoutIndex(17, 9, 3)] = 1;
    TLayoutGrid with143 = TraditionalLayout;
    // The single top tile of the layout, so 143 anchors remain.
    with143[LayoutIndex(16, 10, 5)] = 0;
    TLayoutGrid odd = TraditionalLayout;  // bytes other than 1 mark no tile
    odd[LayoutIndex(1, 1, 1)] = 2;
    odd[LayoutIndex(2, 1, 1)] = 155;

    const struct {
        TLayoutGrid grid;
        int n;
    } cases[] = {{TLayoutGrid{}, 0}, {one, 1}, {two, 2}, {with143, 143}, {odd, 144}};
    // The cases run on one game, so each deal also has to replace the tiles of the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        game.CustomLayout = c.grid;
        game.BoardNumber = bnExternal;
        game.ResetGame();
        ExpectDealOf(game, SlotsOf(c.grid), c.n);
        EXPECT_EQ(game.TilesDealt, c.n);
        EXPECT_EQ(game.BoardNumber, bnExternal);
    }
}

TEST_F(DealTest, AGridOfMoreThan144AnchorsDealsItsFirst144)
{
    TLayoutGrid full{};
    full.fill(1);  // 3400 anchors
    game.CustomLayout = full;
    game.BoardNumber = bnExternal;
    game.ResetGame();
    ExpectDealOf(game, SlotsOf(FirstAnchors(full, 144)), 144);

    // And after a deal of the maximum, a pair can still be removed into the history's first entries.
    const TCellPos p1 = game.TilePos[1];
    const TCellPos p2 = game.TilePos[2];
    // Sets the selection directly instead of through SelectTile, so it does not matter whether the
    // shuffle left tiles 1 and 2 free.
    game.P1First = 1;
    game.P1Second = 2;
    game.RemovePair(plOne);
    EXPECT_EQ(game.TilesLeft, 142);
    EXPECT_FALSE(game.OnBoard(1));
    EXPECT_FALSE(game.OnBoard(2));
    EXPECT_EQ(game.History[1], (THistoryEntry{1, p1.X, p1.Y, p1.Z}));
    EXPECT_EQ(game.History[2], (THistoryEntry{2, p2.X, p2.Y, p2.Z}));
}

TEST_F(DealTest, BoardNumbersWithoutALayoutDealTraditionalAndBecomeOne)
{
    for (int bn : {0, int{bnDragon}, 7, -3, 1000}) {
        SCOPED_TRACE(bn);
        game.BoardNumber = bn;
        // An empty grid gives the fallback away: dealing it by mistake would leave 0 tiles, not
        // 144.
        game.CustomLayout = TLayoutGrid{};
        game.ResetGame();
        EXPECT_EQ(game.BoardNumber, bnTraditional);
        ExpectDealOf(game, SlotsOf(TraditionalLayout), 144);
    }
}

TEST_F(DealTest, EditorModeDealsTheCustomLayoutAndSetsSix)
{
    TLayoutGrid two{};
    two[LayoutIndex(5, 5, 1)] = 1;
    two[LayoutIndex(9, 5, 1)] = 1;
    game.CustomLayout = two;
    // The editor flag outranks the board number: the two custom anchors are dealt, not the Beatle
    // layout, and the number is overwritten.
    game.BoardNumber = bnBeatle;
    game.EditorMode = true;
    game.BeginGame();
    EXPECT_EQ(game.BoardNumber, bnExternal);
    ExpectDealOf(game, SlotsOf(two), 2);
}

TEST_F(DealTest, RiversDealIsAlwaysTheFullRectangleAndClearsHigherTiles)
{
    game.BoardNumber = bnTraditional;
    // Leaves tiles 85..144 on the board, which the smaller Rivers deal then has to take off.
    game.ResetGame();  // 144 tiles on the board first
    ASSERT_TRUE(game.OnBoard(144));
    game.NewArcadeMahjonggGame1Click();
    EXPECT_TRUE(game.RiversMode);
    EXPECT_FALSE(game.TwoPlayerMode);
    ExpectDealOf(game, RiversSlots(), 84);
    EXPECT_EQ(game.TilesDealt, 84);

    // A second Rivers deal: the same places, other numbers.
    const TBoard first = game.Board;
    game.NewGame();
    ExpectDealOf(game, RiversSlots(), 84);
    // The host raises its seed by 1 at each use, so the three deals here get 12345, 12346 and
    // 12347.
    EXPECT_FALSE(game.Board == first);
}

TEST_F(DealTest, TheSameSeedGivesTheSameDealAndEachDealReseeds)
{
    // Keeps the seed at 12345 for both deals. The boards match only because each deal seeds the
    // generator again instead of drawing on from where the last one ended.
    host.SeedStep = 0;
    game.ResetGame();
    const TBoard a = game.Board;
    game.ResetGame();
    EXPECT_TRUE(game.Board == a);
    host.Seed = 999;
    game.ResetGame();
    EXPECT_FALSE(game.Board == a);
}

TEST_F(DealTest, RandomIsUniformOverZeroToKMinusOne)
{
    game.Randomize();
    for (int k : {1, 2, 5, 14, 34}) {
        std::vector<int> hits(k, 0);
        // Gives each value 2000 expected hits whatever k is, for example 28000 draws for k = 14.
        // The standard deviation stays below 45, so the tolerance of 250 is more than five of
        // them.
        const int draws = 2000 * k;
        for (int i = 0; i < draws; ++i) {
            const int r = game.Random(k);
            // Checked before use, since r indexes `hits`.
            ASSERT_TRUE(r >= 0 && r < k) << r;
            ++hits[r];
        }
        for (int v = 0; v < k; ++v)
            EXPECT_NEAR(hits[v], 2000, 250) << "k " << k << " value " << v;
    }
}

TEST_F(DealTest, NewGameCommandsSetTheModeAndNewGameRepeatsIt)
{
    struct Case {
        void (GameState::*command)();
        bool twoPlayer, rivers;
        int tiles;
    };
    // The order of the rows matters: they run on one game, and each NewGame row must repeat the
    // mode set by the row before it. The other rows must also clear the flags of the previous
    // mode.
    const Case cases[] = {
        {&GameState::New2playergame1Click, true, false, 144},
        {&GameState::NewGame, true, false, 144},
        {&GameState::NewArcadeMahjonggGame1Click, false, true, 84},
        {&GameState::NewGame, false, true, 84},
        {&GameState::ResetGame, false, false, 144},
        {&GameState::NewGame, false, false, 144},
    };
    for (const Case& c : cases) {
        (game.*c.command)();
        EXPECT_EQ(game.TwoPlayerMode, c.twoPlayer);
        EXPECT_EQ(game.RiversMode, c.rivers);
        EXPECT_EQ(game.TilesLeft, c.tiles);
    }
}

TEST_F(DealTest, BeginGameCallsOutInOrder)
{
    host.RecordQueries = true;
    game.ResetGame();
    // The start tick is read after the background copy, so the time the copy takes is not counted
    // as play.
    EXPECT_EQ(host.Calls, (Calls{"RandomSeed", "SetPauseCaptions(&Pause,Pause)", "CopyBackgroundToBuffer", "TickCount",
                                 "ClearColoredTile", "ShowTitleLine", "FullRedraw", "ShowPanelHOF"}));

    host.Clear();
    game.New2playergame1Click();
    // Two players add one call, MoveCursors, which comes after the full redraw.
    EXPECT_EQ(host.Calls, (Calls{"RandomSeed", "SetPauseCaptions(&Pause,Pause)", "CopyBackgroundToBuffer", "TickCount",
                                 "ClearColoredTile", "ShowTitleLine", "FullRedraw", "MoveCursors", "ShowPanelHOF"}));
}

TEST_F(DealTest, FourRiversCallsOutInOrderAndSetsCaptionsOnlyWhenPaused)
{
    host.RecordQueries = true;
    game.NewArcadeMahjonggGame1Click();
    // Unlike the other deals, this one copies no background and leaves the captions alone unless a
    // pause has to be ended.
    EXPECT_EQ(host.Calls,
              (Calls{"RandomSeed", "TickCount", "ClearColoredTile", "ShowTitleLine", "FullRedraw", "ShowPanelHOF"}));

    game.Paused = true;
    host.Clear();
    game.NewGame();
    EXPECT_EQ(host.Calls, (Calls{"RandomSeed", "SetPauseCaptions(&Pause,Pause)", "TickCount", "ClearColoredTile",
                                 "ShowTitleLine", "FullRedraw", "ShowPanelHOF"}));
}

TEST_F(DealTest, EachDealResetsTheGameAndEndsAPause)
{
    struct Deal {
        const char* name;
        void (GameState::*command)();
    };
    const Deal deals[] = {{"solitaire", &GameState::ResetGame},
                          {"two-player", &GameState::New2playergame1Click},
                          {"rivers", &GameState::NewArcadeMahjonggGame1Click}};
    for (const Deal& d : deals) {
        SCOPED_TRACE(d.name);
        // Every field the deal must reset first gets a value that differs from its reset value, so
        // one it skips shows up below. In the arrays entry 0 is unused and players are 1 and 2.
        game.Stopped = true;
        game.Paused = true;
        game.BoardCleared = true;
        game.EndHandled = true;
        game.HintIndex = 3;
        game.HintTile1 = 5;
        game.HintTile2 = 6;
        game.PlaySeconds = 77;
        game.Malus = 120;
        game.PausedMs = 5000;
        game.P1First = 1;
        game.P1Second = 2;
        game.P2First = 3;
        game.P2Second = 4;
        game.CursorX = {0, 1, 2};
        game.CursorY = {0, 3, 4};
        game.CursorZ = {0, 1, 1};
        game.PlayerScore = {0, 300, 500};
        game.KeyState.fill(1);
        game.History[1] = {9, 1, 2, 3};
        host.Now = 987654;
        host.Clear();

        (game.*d.command)();

        EXPECT_FALSE(game.Stopped);
        EXPECT_FALSE(game.Paused);
        EXPECT_FALSE(game.BoardCleared);
        EXPECT_FALSE(game.EndHandled);
        EXPECT_EQ(game.HintIndex, 0);
        EXPECT_EQ(game.HintTile1, 0);
        EXPECT_EQ(game.HintTile2, 0);
        EXPECT_EQ(game.PlaySeconds, 0);
        EXPECT_EQ(game.Malus, 0);
        EXPECT_EQ(game.PausedMs, 0);
        EXPECT_EQ(game.StartTick, 987654);
        EXPECT_EQ(game.P1First + game.P1Second + game.P2First + game.P2Second, 0);
        // Both cursors start on the top level, player 1 at (10, 10, 5) and player 2 at (12, 12,
        // 5).
        EXPECT_EQ(game.CursorX[1], 10);
        EXPECT_EQ(game.CursorY[1], 10);
        EXPECT_EQ(game.CursorZ[1], 5);
        EXPECT_EQ(game.CursorX[2], 12);
        EXPECT_EQ(game.CursorY[2], 12);
        EXPECT_EQ(game.CursorZ[2], 5);
        EXPECT_EQ(game.PlayerScore[1], 0);
        EXPECT_EQ(game.PlayerScore[2], 0);
        EXPECT_EQ(game.KeyState, TKeyMap{});
        EXPECT_EQ(game.History[1], (THistoryEntry{9, 1, 2, 3}));  // a deal leaves the history alone
        // Holds for Rivers only because Paused was set above; the other two deals set the captions
        // in any case.
        EXPECT_EQ(std::count(host.Calls.begin(), host.Calls.end(), "SetPauseCaptions(&Pause,Pause)"), 1);
    }
}

TEST_F(DealTest, ADealLeavesTheEditorFlagAndTheFreeListAlone)
{
    for (const bool editor : {false, true}) {
        SCOPED_TRACE(editor);
        // With the editor flag on, the deal reads the custom grid, so it must hold a layout.
        game.CustomLayout = TraditionalLayout;
        game.EditorMode = editor;
        // Arbitrary marks. That they survive means the free list is stale after a deal until
        // IsItFree runs.
        game.FreeCount = 7;
        game.MovesLeft = 2;
        game.ResetGame();
        EXPECT_EQ(game.EditorMode, editor);
        EXPECT_EQ(game.FreeCount, 7);
        EXPECT_EQ(game.MovesLeft, 2);
    }
}
