/*
 * Checks what choosing a built-in layout does to the game, the notice, the status text and the
 * deal. Each test brings the game into a known state, selects through LayoutChoice and then
 * compares the order of calls in window.Calls, the counter boardHost.Deals and the fields of game.
 * Both records build up over a test, so they are cleared or read again before the step being
 * measured.
 */
#include "LayoutFixture.h"

namespace {

using CallList = std::vector<std::string>;

class LayoutChoiceTest : public LayoutTest {
protected:
    // A solitaire game running on Traditional.
    void RunningGame()
    {
        game.BoardNumber = bnTraditional;
        game.ResetGame();
        // Cleared after the reset, so that nothing recorded while setting up counts as an effect
        // of the selection.
        window.Calls.clear();
        boardHost.Deals = 0;
    }
};

TEST_F(LayoutChoiceTest, LayoutInUseDoesNothing)
{
    RunningGame();
    choice.SelectTraditional();
    EXPECT_TRUE(window.Calls.empty());
    EXPECT_EQ(boardHost.Deals, 0);
}

TEST_F(LayoutChoiceTest, EachItemSetsItsNumberAndMessage)
{
    struct Case {
        void (LayoutChoice::*item)();
        std::int32_t number;
        const char* message;
    } cases[] = {
        {&LayoutChoice::SelectBlock, bnBigHole, "Layout BIG HOLE selected."},
        {&LayoutChoice::SelectTheater, bnTheater, "Layout THEATER selected."},
        {&LayoutChoice::SelectBeatle, bnBeatle, "Layout BEATLE selected."},
        {&LayoutChoice::SelectTraditional, bnTraditional, "Layout TRADITIONAL selected."},
    };
    // External is none of the four items; each case then starts from the number the previous one
    // left, so no selection meets a layout already in use, which would record nothing.
    game.BoardNumber = bnExternal;
    for (const Case& c : cases) {
        window.Calls.clear();
        (choice.*c.item)();
        EXPECT_EQ(game.BoardNumber, c.number);
        EXPECT_EQ(window.Calls, (CallList{"Checks(" + std::to_string(c.number) + ")", "ClearReachedRank",
                                          std::string("Status(") + c.message + ")"}));
    }
}

TEST_F(LayoutChoiceTest, NoticeOncePerRunAndOnlyWhileAGameRuns)
{
    // No game yet: only the status message; the notice waits for a change during a game.
    choice.SelectBeatle();
    EXPECT_EQ(window.Count("Notice"), 0);
    EXPECT_FALSE(choice.WarnShown);

    RunningGame();
    game.PauseClick();  // paused still counts as running
    choice.SelectTheater();
    EXPECT_EQ(window.Calls, (CallList{"Checks(4)", "ClearReachedRank", "Notice", "Status(Layout THEATER selected.)"}));
    EXPECT_TRUE(choice.WarnShown);

    window.Calls.clear();
    choice.SelectBlock();
    EXPECT_EQ(window.Calls, (CallList{"Checks(3)", "ClearReachedRank", "Status(Layout BIG HOLE selected.)"}));
    // Still 0 since RunningGame: with the notice in play, two layout changes during a game deal
    // nothing.
    EXPECT_EQ(boardHost.Deals, 0);
    EXPECT_EQ(game.BoardNumber, bnBigHole);
}

TEST_F(LayoutChoiceTest, NeverWarnDealsAtOnce)
{
    window.NeverWarnChecked = true;
    struct Case {
        const char* what;
        bool rivers;
        bool twoPlayer;
        bool stopped;
        bool cleared;
        int deals;  // 0 none, 144 a Mahjong deal on the new layout, 84 a Rivers deal
    } cases[] = {
        {"solitaire running", false, false, false, false, 144}, {"two-player running", false, true, false, false, 144},
        {"solitaire stopped", false, false, true, false, 0},    {"solitaire over", false, false, false, true, 0},
        {"Rivers running", true, false, false, false, 84},      {"Rivers stopped", true, false, true, false, 84},
        {"Rivers over", true, false, true, true, 84},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Goes back to Traditional for each case; otherwise Beatle would be in use from the second
        // case on and selecting it would do nothing.
        RunningGame();
        game.RiversMode = c.rivers;
        game.TwoPlayerMode = c.twoPlayer;
        game.Stopped = c.stopped;
        game.BoardCleared = c.cleared;
        // Cleared so that the count read below can only come from the selection.
        game.TilesDealt = 0;
        choice.SelectBeatle();
        EXPECT_EQ(boardHost.Deals, c.deals ? 1 : 0);
        EXPECT_EQ(game.TilesDealt, c.deals);
        if (c.deals == 144) {
            EXPECT_EQ(BoardGrid(), BeatleLayout);
        }
        EXPECT_EQ(game.TwoPlayerMode, c.twoPlayer);
        EXPECT_EQ(window.Count("Notice"), 0);
        EXPECT_EQ(window.Calls.back(), "Status(Layout BEATLE selected.)");
    }
    // Dealing at once does not use up the single notice of the run.
    EXPECT_FALSE(choice.WarnShown);
}

}  // namespace
