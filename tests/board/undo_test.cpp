// Undo, restart and shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "RulesHelpers.h"
#include "board/GameState.h"

using rules_test::Consistent;
using rules_test::OccupiedCells;
using rules_test::Play;
using rules_test::PlayFirstMove;

namespace {

enum class Deal { Traditional, Rivers, Custom };

// Ten tiles on level 1, far enough apart that every one is free.
TLayoutGrid TenApart()
{
    // Columns 3, 7, 11, 15 and 19 on two rows make ten tiles, at most five pairs. The tests below
    // take no more than three of them in a row.
    std::vector<TCellPos> anchors;
    for (int y : {3, 7})
        for (int x = 3; x <= 19; x += 4)
            anchors.push_back({x, y, 1});
    return rules_test::LayoutWith(anchors);
}

// Leaves the game freshly dealt, and can be called again on a game in progress. The board number,
// and for the custom deal the layout too, must be set before ResetGame, which deals from them.
void DealGame(GameState& g, Deal deal)
{
    switch (deal) {
    case Deal::Traditional:
        g.BoardNumber = bnTraditional;
        g.ResetGame();
        break;
    case Deal::Rivers: g.NewArcadeMahjonggGame1Click(); break;
    case Deal::Custom:
        g.CustomLayout = TenApart();
        g.BoardNumber = bnExternal;
        g.ResetGame();
        break;
    }
}

// The part of a game that undo, restart and a refused command are judged by: which tile is in
// which cell, seen from both tables, and how many are left. Penalty, clock, selections and history
// are not in it, so a test that cares about those checks them separately.
struct Snapshot {
    TBoard board;
    std::array<TCellPos, kTileCount + 1> tilePos;
    std::uint8_t tilesLeft;
    explicit Snapshot(const GameState& g) : board(g.Board), tilePos(g.TilePos), tilesLeft(g.TilesLeft) {}
    bool operator==(const Snapshot&) const = default;
};

class UndoTest : public ::testing::TestWithParam<Deal> {
protected:
    FakeHost host;
    GameState g{host};
    void SetUp() override
    {
        // The time must be set before the deal, which takes its StartTick from the host; the tests
        // count on 5000.
        host.Now = 5000;
        DealGame(g, GetParam());
    }
};

TEST_P(UndoTest, NothingToUndoOrRestartRightAfterTheDeal)
{
    const int dealt = GetParam() == Deal::Traditional ? 144 : GetParam() == Deal::Rivers ? 84 : 10;
    ASSERT_EQ(g.TilesLeft, dealt);
    const Snapshot before(g);
    // The clock has moved on since the deal, so a restart that wrongly went ahead would leave
    // StartTick at 9000 instead of 5000.
    host.Now = 9000;
    host.Clear();
    g.Back();
    g.Restart();
    g.GoBack();  // never reads an entry this game has not written
    EXPECT_EQ(Snapshot(g), before);
    EXPECT_EQ(g.StartTick, 5000);
    EXPECT_TRUE(host.Calls.empty());
}

TEST_P(UndoTest, UndoPutsBackExactlyTheLastPair)
{
    ASSERT_TRUE(PlayFirstMove(g));
    // Taken between the two moves: undo must come back to this position and not to the deal.
    const Snapshot beforeSecond(g);
    ASSERT_TRUE(PlayFirstMove(g));
    ASSERT_EQ(g.TilesLeft, beforeSecond.tilesLeft - 2);
    const auto history = g.History;

    // A standing selection and hint are cleared; the penalty and the clock are left alone.
    for (int n = kTileCount; n >= 1 && g.P1First == 0; --n)
        if (g.OnBoard(n)) g.P1First = static_cast<std::uint8_t>(n);
    g.HintTile1 = 3;
    g.HintTile2 = 4;
    g.Malus = 77;
    g.PlaySeconds = 12;
    host.Now = 17000;
    host.Clear();
    g.Back();

    EXPECT_EQ(Snapshot(g), beforeSecond);
    EXPECT_TRUE(Consistent(g));
    EXPECT_EQ(g.P1First, 0);
    EXPECT_EQ(g.P1Second, 0);
    EXPECT_EQ(g.HintTile1, 0);
    EXPECT_EQ(g.HintTile2, 0);
    EXPECT_EQ(g.Malus, 77);
    EXPECT_EQ(g.PlaySeconds, 12);
    EXPECT_EQ(g.StartTick, 5000);
    // Undo puts the tiles back but leaves their entries in the history; which entries come next
    // follows from TilesLeft.
    EXPECT_EQ(g.History, history);
    EXPECT_EQ(host.Calls, std::vector<std::string>{"FullRedraw"});
}

TEST_P(UndoTest, RestartBringsEveryPairBackAndStartsTheClockAgain)
{
    const Snapshot dealt(g);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(PlayFirstMove(g));
    g.Malus = 120;
    g.HintIndex = 2;
    // The game started at 5000 ms, so at 65000 ms Temps counts 60 seconds. This gives the restart
    // a running clock to set back to 0.
    host.Now = 65000;
    g.Temps();
    ASSERT_EQ(g.PlaySeconds, 60);
    host.Clear();
    g.Restart();

    EXPECT_EQ(Snapshot(g), dealt);
    EXPECT_EQ(g.PlaySeconds, 0);
    EXPECT_EQ(g.Malus, 0);
    EXPECT_EQ(g.PausedMs, 0);
    EXPECT_EQ(g.StartTick, 65000);
    // The hint index is not part of what a restart resets.
    EXPECT_EQ(g.HintIndex, 2);
    // One FullRedraw for each of the three pairs put back, with the message after the last.
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"ClearColoredTile", "FullRedraw", "FullRedraw", "FullRedraw",
                                                    "ShowMessage(Game restarted.)"}));
    // With every pair back on the board a second restart has nothing to do, so it neither redraws
    // nor shows its message.
    host.Clear();
    g.Restart();
    EXPECT_TRUE(host.Calls.empty());
}

// The clock refreshes the free list only when the board has been written since: after every kind
// of change it is the list a full rebuild gives.
TEST_P(UndoTest, TheClocksFreeListFollowsEveryChangeOfTheBoard)
{
    // Keeps a copy of what RefreshFreeList left, then has IsItFree rebuild the list from the board
    // and compares the two. The refresh must come first, or the rebuild would hide a list that is
    // out of date.
    const auto expectCurrent = [this](const char* after) {
        SCOPED_TRACE(after);
        g.RefreshFreeList();
        const auto list = g.FreeList;
        const int count = g.FreeCount, moves = g.MovesLeft;
        g.IsItFree();
        EXPECT_EQ(count, g.FreeCount);
        EXPECT_EQ(moves, g.MovesLeft);
        // Compares entries 0 to count. What lies beyond the count is left out, since it is not
        // part of the current list.
        EXPECT_TRUE(std::equal(list.begin(), list.begin() + count + 1, g.FreeList.begin()));
    };
    expectCurrent("the deal");
    ASSERT_TRUE(PlayFirstMove(g));
    expectCurrent("a pair");
    ASSERT_TRUE(PlayFirstMove(g));
    expectCurrent("a second pair");
    g.Back();
    expectCurrent("undo");
    g.Shuffle1Click();
    expectCurrent("shuffle");
    g.Restart();
    expectCurrent("restart");
    const Snapshot before(g);
    ASSERT_TRUE(PlayFirstMove(g));
    // Brings the list up to date with the pair gone, so that the copy below is the one change
    // still to be noticed. The board and the positions are assigned directly here, without any of
    // the game's own methods.
    g.RefreshFreeList();
    g.Board = before.board;  // a board copied back, as a saved position would be
    g.TilePos = before.tilePos;
    expectCurrent("a board copied back");
    DealGame(g, GetParam());
    expectCurrent("a new deal");
}

INSTANTIATE_TEST_SUITE_P(Deals, UndoTest, ::testing::Values(Deal::Traditional, Deal::Rivers, Deal::Custom),
                         [](const ::testing::TestParamInfo<Deal>& info) {
                             return info.param == Deal::Traditional ? "Traditional"
                                    : info.param == Deal::Rivers    ? "Rivers"
                                                                    : "CustomTen";
                         });

// One state in which undo and restart must do nothing. The enter function switches it on in a game
// already under way, and shuffles tells whether a shuffle is refused as well.
struct RefusingState {
    const char* name;
    std::function<void(GameState&)> enter;
    bool shuffles;  // the shuffle still acts in this state
};

// GoogleTest finds this by argument lookup and prints the state's name in a failure; otherwise it
// would dump the bytes of the struct.
void PrintTo(const RefusingState& s, std::ostream* os) { *os << s.name; }

class RefusingStates : public ::testing::TestWithParam<RefusingState> {};

TEST_P(RefusingStates, UndoRestartAndShuffle)
{
    FakeHost host;
    GameState g{host};
    DealGame(g, Deal::Traditional);
    // Two pairs are gone before the state is entered, so undo and restart have something they
    // could bring back. It also leaves 144 - 4 = 140 tiles for the last check.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(PlayFirstMove(g));
    GetParam().enter(g);
    const Snapshot before(g);

    host.Clear();
    g.Back();
    g.Restart();
    EXPECT_EQ(Snapshot(g), before);
    EXPECT_TRUE(host.Calls.empty());

    g.Shuffle1Click();
    // A shuffle that acts calls the host and one that is refused does not, so the recorded calls
    // tell them apart. The number of occupied cells is 140 in both cases, because a shuffle only
    // exchanges tiles.
    EXPECT_EQ(!host.Calls.empty(), GetParam().shuffles);
    EXPECT_EQ(OccupiedCells(g).size(), 140u);
}

INSTANTIATE_TEST_SUITE_P(States, RefusingStates,
                         ::testing::Values(RefusingState{"Paused", [](GameState& g) { g.Paused = true; }, false},
                                           RefusingState{"Stopped", [](GameState& g) { g.Stopped = true; }, false},
                                           RefusingState{"Over", [](GameState& g) { g.BoardCleared = true; }, false},
                                           RefusingState{"TwoPlayer", [](GameState& g) { g.TwoPlayerMode = true; },
                                                         true},
                                           RefusingState{"Editor", [](GameState& g) { g.EditorMode = true; }, true}),
                         [](const ::testing::TestParamInfo<RefusingState>& info) { return info.param.name; });

TEST(Undo, NothingToUndoOnAClearedBoard)
{
    FakeHost host;
    GameState g{host};
    // Two tiles ten columns apart are both free and form a single pair, so one move clears the
    // board. The history then holds that pair, yet neither undo nor restart may bring it back.
    g.CustomLayout = rules_test::LayoutWith({{5, 5, 1}, {15, 5, 1}});
    g.BoardNumber = bnExternal;
    g.ResetGame();
    ASSERT_TRUE(PlayFirstMove(g));
    ASSERT_EQ(g.TilesLeft, 0);
    host.Clear();
    g.Back();
    g.Restart();
    EXPECT_EQ(g.TilesLeft, 0);
    EXPECT_TRUE(host.Calls.empty());
}

TEST(Undo, GoBackRefusesTwoPlayerAndEditorGames)
{
    FakeHost host;
    GameState g{host};
    DealGame(g, Deal::Traditional);
    ASSERT_TRUE(PlayFirstMove(g));
    // Sets one flag at a time and clears it again, so each must block GoBack by itself. The call
    // after the loop goes from 142 to 144 tiles, which shows that the flags were what held it
    // back.
    for (bool* flag : {&g.TwoPlayerMode, &g.EditorMode}) {
        *flag = true;
        g.GoBack();
        EXPECT_EQ(g.TilesLeft, 142);
        *flag = false;
    }
    g.GoBack();
    EXPECT_EQ(g.TilesLeft, 144);
}

// ------------------------------------------------------------------ shuffle

class ShuffleTest : public ::testing::Test {
protected:
    FakeHost host;
    GameState g{host};

    // The pass as the game makes it, written again over a second game with the same random
    // sequence; returns the number of passes made.
    static int ReplayPasses(GameState& r, int maxPasses)
    {
        int passes = 0;
        while (passes < maxPasses) {
            ++passes;
            for (int x = 1; x <= kColumns; ++x)
                for (int y = 1; y <= kRows; ++y)
                    for (int z = 1; z <= kLevels; ++z) {
                        // Read when the cell is visited and not before the pass, as an earlier
                        // exchange in the same pass may have put another tile here.
                        const std::uint8_t t = r.Board.At(x, y, z);
                        if (t == 0) continue;
                        TCellPos c;
                        // Draws column, row and level, in that order, until the cell holds a tile.
                        // Rejected cells use up random numbers too, so another order or another
                        // way to pick a cell would put the two games out of step.
                        do {
                            c.X = r.Random(kColumns) + 1;
                            c.Y = r.Random(kRows) + 1;
                            c.Z = r.Random(kLevels) + 1;
                        } while (r.Board.At(c) == 0);
                        const std::uint8_t u = r.Board.At(c);
                        // Both tables are exchanged together to stay in agreement. If the draw
                        // hits the visited cell itself, t equals u and nothing changes.
                        std::swap(r.TilePos[t], r.TilePos[u]);
                        r.Board.Set(c, t);
                        r.Board.Set(x, y, z, u);
                    }
            // MovesLeft has to be counted again for the new arrangement before it can decide
            // whether another pass is needed.
            r.IsItFree();
            if (r.MovesLeft > 0) break;
        }
        return passes;
    }
};

TEST_F(ShuffleTest, KeepsCellsTilesAndHistoryAndClearsSelections)
{
    DealGame(g, Deal::Traditional);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(PlayFirstMove(g));
    const auto cells = OccupiedCells(g);
    const auto history = g.History;
    const Snapshot before(g);
    // Marks all but one of the selections and hints directly, so the zeros checked below come from
    // the shuffle.
    g.P1First = 7;
    g.P2First = 9;
    g.P2Second = 10;
    g.HintTile1 = 11;
    g.HintTile2 = 12;
    g.Malus = 40;
    host.Clear();
    g.Shuffle1Click();

    EXPECT_TRUE(Consistent(g));
    EXPECT_EQ(OccupiedCells(g), cells);
    EXPECT_EQ(g.TilesLeft, 134);
    EXPECT_EQ(g.History, history);
    EXPECT_NE(g.Board, before.board) << "the tiles did not move";
    // The same tiles must still be in play: a removed tile stays removed, whatever cell the others
    // went to.
    for (int n = 1; n <= kTileCount; ++n)
        EXPECT_EQ(g.OnBoard(n), before.tilePos[n].IsSet()) << n;
    for (std::uint8_t sel : {g.P1First, g.P1Second, g.P2First, g.P2Second, g.HintTile1, g.HintTile2})
        EXPECT_EQ(sel, 0);

    ASSERT_GT(g.MovesLeft, 0);
    // A shuffle costs 10 for each move it opens: with 4 moves the penalty would go from 40 to 80.
    EXPECT_EQ(g.Malus, 40 + 10 * g.MovesLeft);
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"ShowMessage(Tiles shuffled.)", "FullRedraw", "RepaintWindow",
                                                    "ProcessMessages"}));
}

TEST_F(ShuffleTest, DrawsCellsInTheGivenOrder)
{
    FakeHost host2;
    GameState replica{host2};
    DealGame(g, Deal::Traditional);
    DealGame(replica, Deal::Traditional);
    // The replay proves something only if both games start from the same deal, which needs equal
    // random sequences in the two hosts.
    ASSERT_EQ(replica.Board, g.Board);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(PlayFirstMove(g));
        ASSERT_TRUE(PlayFirstMove(replica));
    }
    g.Shuffle1Click();
    ReplayPasses(replica, 101);
    EXPECT_EQ(g.Board, replica.Board);
    EXPECT_EQ(g.TilePos, replica.TilePos);
    // Equal next numbers show that both games used up the same number of draws, beyond ending with
    // equal boards.
    EXPECT_EQ(g.Random(1 << 30), replica.Random(1 << 30));
}

TEST_F(ShuffleTest, BoardThatNoArrangementOpensMakes101PassesAndCostsNothing)
{
    // The last two tiles of a group, one on the other: the lower one is never free.
    g.CustomLayout = rules_test::LayoutWith({{10, 10, 1}, {10, 10, 2}});
    g.BoardNumber = bnExternal;
    g.ResetGame();
    // Two more games with the same two tiles: one replays 101 passes and the other stops at 100,
    // so the count is pinned from both sides.
    FakeHost host2;
    GameState replica{host2};
    replica.CustomLayout = g.CustomLayout;
    replica.BoardNumber = bnExternal;
    replica.ResetGame();
    FakeHost host3;
    GameState shortReplica{host3};
    shortReplica.CustomLayout = g.CustomLayout;
    shortReplica.BoardNumber = bnExternal;
    shortReplica.ResetGame();

    g.Malus = 33;
    host.Clear();
    g.Shuffle1Click();
    EXPECT_EQ(g.MovesLeft, 0);
    // No move was opened, so the penalty stays as it was and the message about shuffled tiles is
    // not among the calls.
    EXPECT_EQ(g.Malus, 33);
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"FullRedraw", "RepaintWindow", "ProcessMessages"}));
    EXPECT_TRUE(Consistent(g));
    EXPECT_EQ(OccupiedCells(replica), OccupiedCells(g));

    // Exactly 101 passes of draws were made: the random sequence goes on where the replay's does.
    ASSERT_EQ(ReplayPasses(replica, 101), 101);
    ASSERT_EQ(ReplayPasses(shortReplica, 100), 100);
    // Kept in a variable because each draw moves the sequence on, and it is compared twice.
    const int next = g.Random(1 << 30);
    EXPECT_EQ(next, replica.Random(1 << 30));
    EXPECT_NE(next, shortReplica.Random(1 << 30));
}

TEST_F(ShuffleTest, RiversShuffleKeepsTilesOnThePlaceGrid)
{
    DealGame(g, Deal::Rivers);
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(PlayFirstMove(g));
    const auto cells = OccupiedCells(g);
    g.Shuffle1Click();
    EXPECT_EQ(OccupiedCells(g), cells);
    EXPECT_TRUE(Consistent(g));
    for (int n = 1; n <= kTileCount; ++n) {
        if (!g.OnBoard(n)) continue;
        const TCellPos p = g.TilePos[n];
        // Even columns 4 to 30 and odd rows 5 to 15 give 14 x 6 = 84 places, one for each tile of
        // this deal.
        EXPECT_TRUE(p.Z == 1 && p.X % 2 == 0 && p.X >= 4 && p.X <= 30 && p.Y % 2 == 1 && p.Y >= 5 && p.Y <= 15)
            << "tile " << n << " at " << p.X << "," << p.Y << "," << p.Z;
    }
}

TEST_F(ShuffleTest, UndoAfterAShufflePutsThePairBackInItsOwnCells)
{
    DealGame(g, Deal::Traditional);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(PlayFirstMove(g));
    // Entries are numbered from 1 in the order of removal. With three pairs gone 138 tiles are
    // left, so the last pair is in entries 5 and 6.
    const THistoryEntry first = g.History[143 - g.TilesLeft];
    const THistoryEntry second = g.History[144 - g.TilesLeft];
    g.Shuffle1Click();
    // A shuffle exchanges tiles between occupied cells only, so the cells of a removed pair stay
    // empty and undo can fill them again.
    ASSERT_EQ(g.Board.At(first.X, first.Y, first.Z), 0);
    ASSERT_EQ(g.Board.At(second.X, second.Y, second.Z), 0);
    g.Back();
    EXPECT_EQ(g.TilePos[first.Tile], (TCellPos{first.X, first.Y, first.Z}));
    EXPECT_EQ(g.TilePos[second.Tile], (TCellPos{second.X, second.Y, second.Z}));
    EXPECT_EQ(g.TilesLeft, 140);
    EXPECT_TRUE(Consistent(g));
}

TEST_F(ShuffleTest, TwoPlayerGameIsShuffledToo)
{
    g.New2playergame1Click();
    const Snapshot before(g);
    g.Shuffle1Click();
    EXPECT_NE(g.Board, before.board);
    EXPECT_TRUE(Consistent(g));
}

}  // namespace
