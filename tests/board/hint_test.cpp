/*
 * Checks the hint command on a small hand-placed board: which pair it shows, how its index moves
 * on and what it adds to Malus. SetUp lays the tiles, counts the moves once and empties the call
 * log, so a test starts from three known pairs. The tests then lift tiles or set a state flag
 * directly and call Hint, which takes its own recount when it is not refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/board/BoardFixture.h"

namespace {

class HintTest : public BoardTest {
protected:
    // Free tiles 1, 2 | 5, 6, 7 | 20: the pairs in list order are (1,2), (5,6), (6,7).
    void SetUp() override
    {
        EmptyBoard();
        PlaceApart({1, 2, 5, 6, 7, 20});
        // Hint refuses while MovesLeft is 0, so the moves must be counted before a test asks for
        // one.
        game.IsItFree();
        // Three free tiles of one group give two pairs, neighbours in number order, and 20 has no
        // partner: 1 + 2 = 3.
        ASSERT_EQ(game.MovesLeft, 3);
        host.Clear();
    }
};

}  // namespace

TEST_F(HintTest, CyclesThroughThePairsInListOrderAtFortySecondsEach)
{
    // The fourth hint wraps around: index 3 goes on as 3 mod 3 + 1 = 1.
    const std::pair<int, int> expected[] = {{1, 2}, {5, 6}, {6, 7}, {1, 2}, {5, 6}};
    int malus = 0;
    for (const auto& [a, b] : expected) {
        host.Clear();
        game.Hint();
        malus += 40;
        EXPECT_EQ(game.HintTile1, a);
        EXPECT_EQ(game.HintTile2, b);
        EXPECT_EQ(game.Malus, malus);
        EXPECT_EQ(host.Calls, (Calls{"FullRedraw"}));
    }
}

TEST_F(HintTest, AfterTheBoardChangesTheIndexGoesOnModuloTheNewCount)
{
    game.Hint();
    game.Hint();
    game.Hint();  // index 3: (6, 7)
    // Take 7 away: the pairs are now (1, 2) and (5, 6), and index 3 goes on as 3 mod 2 + 1 = 2.
    Lift(7);
    game.Hint();
    EXPECT_EQ(game.MovesLeft, 2);
    EXPECT_EQ(game.HintIndex, 2);
    EXPECT_EQ(game.HintTile1, 5);
    EXPECT_EQ(game.HintTile2, 6);
    EXPECT_EQ(game.Malus, 4 * 40);
}

TEST_F(HintTest, RefusingStatesChangeNothingAndCostNothing)
{
    struct Case {
        std::string name;
        void (*set)(GameState&);
    };
    const Case cases[] = {
        {"rivers", [](GameState& g) { g.RiversMode = true; }},
        {"two-player", [](GameState& g) { g.TwoPlayerMode = true; }},
        {"stopped", [](GameState& g) { g.Stopped = true; }},
        {"over", [](GameState& g) { g.BoardCleared = true; }},
        {"paused", [](GameState& g) { g.Paused = true; }},
        {"no moves as last counted", [](GameState& g) { g.MovesLeft = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // None of these values is what a hint would leave: from index 2 it would show (6, 7), with
        // index 3 and Malus 51.
        game.HintTile1 = 5;
        game.HintTile2 = 6;
        game.HintIndex = 2;
        game.Malus = 11;
        c.set(game);
        game.Hint();
        EXPECT_EQ(game.HintTile1, 5);
        EXPECT_EQ(game.HintTile2, 6);
        EXPECT_EQ(game.HintIndex, 2);
        EXPECT_EQ(game.Malus, 11);
        EXPECT_TRUE(host.Calls.empty());
    }
}

TEST_F(HintTest, WhenTheRecountFindsNoPairTheHintClearsButCostsNothing)
{
    // Set by hand so that the clearing can be seen.
    game.HintTile1 = 1;
    game.HintTile2 = 2;
    // Leave 1 | 5 | 20: no pair, while MovesLeft as last counted still says 3.
    for (int t : {2, 6, 7})
        Lift(t);
    game.Hint();
    EXPECT_EQ(game.HintTile1, 0);
    EXPECT_EQ(game.HintTile2, 0);
    EXPECT_EQ(game.Malus, 0);
    EXPECT_EQ(game.MovesLeft, 0);
    EXPECT_TRUE(host.Calls.empty());
}

TEST_F(HintTest, FirstHintAfterADealShowsTheFirstPairOfTheList)
{
    game.ResetGame();
    game.IsItFree();
    const auto [a, b] = FirstFreePair();
    game.Hint();
    EXPECT_EQ(game.HintTile1, a);
    EXPECT_EQ(game.HintTile2, b);
    EXPECT_EQ(game.Malus, 40);
}
