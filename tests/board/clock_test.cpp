// The game clock, pause and stop, driven by a hand-set tick count.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "RulesHelpers.h"
#include "board/GameState.h"

namespace {

using Calls = std::vector<std::string>;

class ClockTest : public ::testing::Test {
protected:
    // Declared before g, because members are built in declaration order and g takes the host in
    // its constructor.
    FakeHost host;
    GameState g{host};

    // Also called by hand where a test needs a fresh deal midway. The deal falls on tick 1000, and
    // its own calls are dropped so that a test sees only those it causes.
    void SetUp() override
    {
        host.Now = 1000;
        g.ResetGame();
        host.Clear();
    }
    // Moves the clock to `ms` of play after the deal and ticks once.
    void TickAt(std::int32_t ms)
    {
        // `ms` counts from the deal, not from the last tick, so repeating a value lets no time
        // pass.
        host.Now = 1000 + ms;
        g.Temps();
    }
};

TEST_F(ClockTest, TickCountsWholeSecondsAndRefreshesTheStatus)
{
    TickAt(12999);
    EXPECT_EQ(g.PlaySeconds, 12);
    EXPECT_EQ(host.Calls, (Calls{"LoopMusic", "WriteScore"}));
    TickAt(13000);
    EXPECT_EQ(g.PlaySeconds, 13);
}

TEST_F(ClockTest, PauseTakesThePausedTimeOutOfTheGame)
{
    TickAt(12400);
    host.Clear();
    g.PauseClick();
    EXPECT_TRUE(g.Paused);
    EXPECT_EQ(g.PausedMs, 12400);
    EXPECT_EQ(host.Calls,
              (Calls{"ShowMessage(Pause ON.)", "SetPauseCaptions(&Continue,Play)", "CoverBoardWithBackground"}));

    // The ticks go on during the pause, and the play seconds with them.
    TickAt(12400 + 60000);
    EXPECT_EQ(g.PlaySeconds, 72);

    host.Clear();
    g.PauseClick();
    EXPECT_FALSE(g.Paused);
    EXPECT_EQ(host.Calls, (Calls{"ShowMessage(Pause OFF.)", "SetPauseCaptions(&Pause,Pause)", "FullRedraw"}));
    // Same instant as the 72 s above: resuming moved the start tick by the 60000 ms of the pause,
    // leaving 12400 ms. The odd 400 ms survive too, so 600 ms more make a full 13 s.
    TickAt(12400 + 60000);
    EXPECT_EQ(g.PlaySeconds, 12);
    TickAt(12400 + 60000 + 600);
    EXPECT_EQ(g.PlaySeconds, 13);
}

TEST_F(ClockTest, PauseThatLastsToTheLimitEndsInAStop)
{
    g.Malus = 100;
    TickAt(30000);
    g.PauseClick();
    // The limit is 6000 s of play and penalty together, and paused time counts towards it: 5899 +
    // 100 is 5999 and play goes on, 5900 + 100 stops it.
    TickAt(5899999);
    EXPECT_FALSE(g.Stopped);
    host.Clear();
    TickAt(5900000);
    EXPECT_TRUE(g.Stopped);
    EXPECT_FALSE(g.Paused);
    // The status is refreshed with the new time before the board is covered.
    EXPECT_EQ(host.Calls,
              (Calls{"LoopMusic", "WriteScore", "SetPauseCaptions(&Pause,Pause)", "CoverBoardWithBackground"}));
    host.Clear();
    TickAt(5910000);
    EXPECT_EQ(host.Calls, (Calls{"LoopMusic"}));
}

TEST_F(ClockTest, HintAt5970SecondsStopsTheGameAtTheNextTick)
{
    TickAt(5970000);
    ASSERT_FALSE(g.Stopped);
    // FakeHost only records WriteScore, so the ticks above have counted no moves for the hint.
    g.IsItFree();  // the status refresh recounts the moves
    ASSERT_GT(g.MovesLeft, 0);
    g.Hint();
    EXPECT_EQ(g.Malus, 40);
    EXPECT_FALSE(g.Stopped);
    // The hint brings the total to 5970 + 40 = 6010, past the limit, but only a tick compares it
    // with the limit.
    TickAt(5970010);
    EXPECT_TRUE(g.Stopped);
}

TEST_F(ClockTest, InTheEditorTheLimitStopsTheClockButNotTheEditor)
{
    g.EditorMode = true;
    TickAt(5999999);
    EXPECT_EQ(g.PlaySeconds, 5999);
    host.Clear();
    // The seconds are held at 6000 even when 9000 have gone by, and each tick still refreshes the
    // status.
    for (const std::int32_t ms : {6000000, 6000010, 9000000}) {
        TickAt(ms);
        EXPECT_EQ(g.PlaySeconds, 6000);
    }
    EXPECT_FALSE(g.Stopped);
    // Nothing covers the layout being built.
    EXPECT_EQ(host.Calls, (Calls{"LoopMusic", "WriteScore", "LoopMusic", "WriteScore", "LoopMusic", "WriteScore"}));
}

TEST_F(ClockTest, StopWhilePausedGivesTheCaptionsBack)
{
    TickAt(4000);
    g.PauseClick();
    host.Clear();
    host.Now += 20000;
    g.Stop();
    EXPECT_TRUE(g.Stopped);
    EXPECT_FALSE(g.Paused);
    // Stopping takes the pause out as resuming does: Now is 25000, so the start tick becomes 21000
    // and 4000 ms of play remain.
    EXPECT_EQ(g.StartTick, host.Now - 4000);
    EXPECT_EQ(host.Calls, (Calls{"SetPauseCaptions(&Pause,Pause)", "CoverBoardWithBackground"}));
}

TEST_F(ClockTest, StoppedOrOverRefusesPauseAndOnlyRecoversTheBoard)
{
    for (bool over : {false, true}) {
        // The second round needs a game that the first has not stopped.
        SetUp();
        if (over)
            g.BoardCleared = true;
        else
            g.Stop();
        host.Clear();
        g.PauseClick();
        TickAt(50000);
        EXPECT_FALSE(g.Paused);
        EXPECT_EQ(g.PlaySeconds, 0);
        EXPECT_EQ(host.Calls, (Calls{"LoopMusic"}));
        host.Clear();
        g.Stop();
        EXPECT_EQ(host.Calls, (Calls{"CoverBoardWithBackground"}));
        EXPECT_TRUE(g.Stopped);
    }
}

TEST_F(ClockTest, TwoPlayerTickPollsTheKeysEvenWhilePaused)
{
    g.New2playergame1Click();
    // A different code for each slot, so one key held down can set only one KeyState entry.
    for (int slot = 0; slot < kKeySlots; ++slot)
        g.KeyMap[slot] = static_cast<std::uint8_t>(0x41 + slot);
    g.PauseClick();
    host.Clear();
    host.KeysDown = {static_cast<std::uint8_t>(0x41 + ksP1Select)};
    g.Temps();
    EXPECT_EQ(g.KeyState[ksP1Select], 1);
    EXPECT_EQ(g.KeyState[ksP2Select], 0);
    EXPECT_EQ(host.Calls, (Calls{"LoopMusic", "MoveCursors", "WriteScore"}));

    host.KeysDown.clear();
    host.Clear();
    g.Temps();
    EXPECT_EQ(g.KeyState[ksP1Select], 0);
    EXPECT_EQ(host.Calls, (Calls{"LoopMusic", "WriteScore"}));
}

TEST_F(ClockTest, SolitaireTickPollsNoKeys)
{
    // With queries recorded, a key poll would show up in the list as AsyncKeyDown.
    host.RecordQueries = true;
    g.Temps();
    EXPECT_EQ(host.Calls, (Calls{"LoopMusic", "TickCount", "WriteScore"}));
}

TEST_F(ClockTest, TickCountWrapsWithoutBreakingTheClock)
{
    host.Now = INT_MAX - 500;
    g.ResetGame();
    // 501 ms reach INT_MIN and 1499 more follow, 2000 in all, although the plain numbers run
    // backwards.
    host.Now = INT_MIN + 1499;  // 2 s later, past the wrap
    g.Temps();
    EXPECT_EQ(g.PlaySeconds, 2);
    g.PauseClick();
    EXPECT_EQ(g.PausedMs, 2000);
}

TEST_F(ClockTest, NewDealEndsAPause)
{
    g.PauseClick();
    ASSERT_TRUE(g.Paused);
    g.NewArcadeMahjonggGame1Click();
    EXPECT_FALSE(g.Paused);
    EXPECT_EQ(g.PlaySeconds, 0);
    // Counting from 1000 still fits the new deal, since Now has not moved since SetUp.
    TickAt(3000);
    EXPECT_EQ(g.PlaySeconds, 3);
}

}  // namespace
