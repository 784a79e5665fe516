/*
 * Checks what a finished game shows the player and whether it enters the Hall of Fame. The first
 * two tests pin the caption and the time text for given totals in seconds. The fixture then holds
 * a won game on a layout with a default table, and decide() hands the game, the table and
 * reachedRank to DecideGameEnd, which changes the last two only when an entry is made. The tests
 * vary mode, layout, total and time tracking to show which conditions keep a game out.
 */
#include "records/GameEnd.h"

#include "HallTables.h"
#include "board/GameState.h"
#include "board/NullBoardHost.h"
#include "platform/Convert.h"
#include "records/TimeText.h"

#include <gtest/gtest.h>

namespace {

TEST(ResultTextTest, CaptionByTotal)
{
    // The cases stand in pairs around each limit, and a limit belongs to the better caption: 120
    // is still Great Master, 121 is Real Master.
    struct Case {
        int total;
        const char* caption;
    } cases[] = {
        {0, "You are a Great Master !"},
        {120, "You are a Great Master !"},
        {121, "You are a Real Master !"},
        {180, "You are a Real Master !"},
        {181, "You are a Master !"},
        {240, "You are a Master !"},
        {241, "Very good !"},
        {300, "Very good !"},
        {301, "Not bad, eh."},
        {360, "Not bad, eh."},
        {361, "Train again and you shall become a master..."},
        {6000, "Train again and you shall become a master..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultCaption(c.total), c.caption) << c.total;
}

TEST(ResultTextTest, MinutesAndSeconds)
{
    // 754 seconds are 12 * 60 + 34. Minutes keep two digits and start again at 100: 6061 seconds
    // are 101 minutes and 1 second, shown as 01:01.
    struct Case {
        int total;
        const char* text;
    } cases[] = {{754, "12:34"},  {59, "00:59"},   {0, "00:00"},   {60, "01:00"},
                 {5999, "99:59"}, {6000, "00:00"}, {6061, "01:01"}};
    for (const Case& c : cases)
        EXPECT_EQ(TimeTextString(c.total), c.text) << c.total;
}

class GameEndTest : public ::testing::Test {
protected:
    NullBoardHost host;
    GameState game{host};
    THallOfFame hall;
    int reachedRank = 0;

    GameEndTest()
    {
        FillDefaults(hall);
        game.BoardNumber = bnBigHole;
        // The total is 95 + 5 = 100 seconds, shown as 01:40. That beats the default rank 1 of 300,
        // so the unchanged fixture is a record.
        game.PlaySeconds = 95;
        game.Malus = 5;
    }
    GameEndResult decide(bool timeTracking = true)
    {
        return DecideGameEnd(game, timeTracking, "Player1", hall, reachedRank);
    }
};

TEST_F(GameEndTest, ARecordEntersTheHallOfItsLayout)
{
    const GameEndResult r = decide();
    EXPECT_EQ(r.Text, "Congratulations !! You WON !\r\nYour time is : 01:40");
    EXPECT_EQ(r.Caption, "You made a high score !");
    EXPECT_TRUE(r.NewEntry);
    EXPECT_TRUE(r.StatusMessage.isEmpty());
    EXPECT_EQ(reachedRank, 1);
    // The name is filled to 8 columns, and total and malus follow right-aligned in 5 columns each.
    EXPECT_EQ(hall(1, bnBigHole), "Player1   100    5");
    EXPECT_EQ(hall(2, bnBigHole), DefaultHallEntry(1));
}

TEST_F(GameEndTest, GamesThatNeverEnterTheHall)
{
    // Each case fails one condition. The Rivers game has a total of 100 that would be a record,
    // and 800 + 40 = 840 only equals the default rank 10, which is not enough.
    struct Case {
        const char* what;
        bool rivers;
        int board;
        int playSeconds;
        int malus;
        const char* caption;
        const char* time;
    } cases[] = {
        {"Rivers game", true, bnTraditional, 95, 5, "You are a Great Master !", "01:40"},
        {"external layout", false, bnExternal, 200, 0, "You are a Master !", "03:20"},
        {"total equal to rank 10", false, bnBigHole, 800, 40, "Train again and you shall become a master...", "14:00"},
        {"empty custom board", false, bnExternal, 0, 0, "You are a Great Master !", "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = Column(hall, bnBigHole);
        game.RiversMode = c.rivers;
        game.BoardNumber = c.board;
        game.PlaySeconds = c.playSeconds;
        game.Malus = c.malus;
        // An arbitrary rank that must still be there afterwards, since a game without an entry may
        // not touch it.
        reachedRank = 4;
        const GameEndResult r = decide();
        EXPECT_EQ(r.Caption, c.caption);
        EXPECT_EQ(r.Text, QString("Congratulations !! You WON !\r\nYour time is : ") + c.time);
        EXPECT_FALSE(r.NewEntry);
        EXPECT_EQ(reachedRank, 4);
        EXPECT_EQ(Column(hall, bnBigHole), before);
    }
}

TEST_F(GameEndTest, RankTenWithASmallerMalusStillNeedsAStrictlyLowerTotal)
{
    // The new total is 830 + 10 = 840, a tie, and its malus of 10 is below Old's 30. The
    // comparison with rank 10 looks at totals alone and comes first, so the tie rule is never
    // reached.
    hall(10, bnBigHole) = MakeHallEntry("Old", 840, 30);
    game.PlaySeconds = 830;
    game.Malus = 10;  // AddHall alone would place it above Old
    const GameEndResult r = decide();
    EXPECT_FALSE(r.NewEntry);
    EXPECT_EQ(hall(10, bnBigHole), MakeHallEntry("Old", 840, 30));
}

TEST_F(GameEndTest, WithoutTimeTrackingEvenARecordEntersNothing)
{
    // The same 100 seconds as in the record test; the time line disappears from the text as well.
    const GameEndResult r = decide(false);
    EXPECT_EQ(r.Text, "Congratulations !! You WON !");
    EXPECT_EQ(r.Caption, "Board finished");
    EXPECT_FALSE(r.NewEntry);
    EXPECT_EQ(hall(1, bnBigHole), DefaultHallEntry(1));
}

TEST_F(GameEndTest, TwoPlayerGamesNameTheWinner)
{
    struct Case {
        int one;
        int two;
        const char* text;
        const char* status;
    } cases[] = {
        {300, 200, "PLAYER 1 WINS !", "Player 1 : 300 / Player 2 : 200"},
        {0, 100, "PLAYER 2 WINS !", "Player 1 : 0 / Player 2 : 100"},
        {700, 700, "DRAW GAME !", "Player 1 : 700 / Player 2 : 700"},
    };
    // PlaySeconds and Malus still hold a record total, so the unchanged table shows that
    // two-player games are kept out by their mode.
    game.TwoPlayerMode = true;
    for (const Case& c : cases) {
        game.PlayerScore[plOne] = c.one;
        game.PlayerScore[plTwo] = c.two;
        const GameEndResult r = decide();
        EXPECT_EQ(r.Text, c.text);
        EXPECT_EQ(r.StatusMessage, c.status);
        EXPECT_EQ(r.Caption, "Board finished");
        EXPECT_FALSE(r.NewEntry);
    }
    EXPECT_EQ(hall(1, bnBigHole), DefaultHallEntry(1));
}

TEST_F(GameEndTest, ADamagedRankTenRaisesTheConversionErrorAndEntersNothing)
{
    // The total has to be compared with rank 10, and the strict reading of an empty entry raises
    // the error.
    hall(10, bnBigHole) = "";
    const auto before = Column(hall, bnBigHole);
    reachedRank = 2;
    try {
        decide();
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid integer value");
    }
    EXPECT_EQ(Column(hall, bnBigHole), before);
    // The comparison comes before any change, so the error leaves both the table and the rank as
    // they were.
    EXPECT_EQ(reachedRank, 2);

    // The rank-10 entry is not read where no entry could be made.
    game.RiversMode = true;
    EXPECT_NO_THROW(decide());
    game.RiversMode = false;
    game.BoardNumber = bnExternal;
    EXPECT_NO_THROW(decide());
    EXPECT_NO_THROW(decide(false));
}

}  // namespace
