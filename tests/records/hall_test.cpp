/*
 * Checks the Hall of Fame from a single entry up to the file. An entry is a text of fixed columns,
 * read back either strictly, raising EConvertError, or leniently, taking what digits it finds.
 * AddHall inserts a game by total and malus, and a table also collects its changes in RunChanges.
 * MergeHallOfFame replays those changes on the table found in the file, so that two running copies
 * do not erase each other's games. The last tests load and save the table through an ini file,
 * where damaged entries are kept as they are.
 */
#include "HallTables.h"
#include "records/GameEnd.h"
#include "records/HallOfFame.h"

#include "platform/Convert.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(HallEntryTest, NameFilledOrCutAndNumbersRightAligned)
{
    // An entry has 8 columns for the name and 5 each for total and malus, 18 in all. "Abcdefghijk"
    // with 5999 and 999 becomes "Abcdefgh", " 5999" and "  999".
    struct Case {
        const char* name;
        int total;
        int malus;
        const char* entry;
    } cases[] = {
        {"Player1", 300, 0, "Player1   300    0"},
        {"Abcdefgh", 59, 12, "Abcdefgh   59   12"},        // exactly 8: no filling blank
        {"Abcdefghijk", 5999, 999, "Abcdefgh 5999  999"},  // longer names are cut
        {"", 7, 7, "            7    7"},
        {"  Lead", 1000, 0, "  Lead   1000    0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const THallEntry entry = MakeHallEntry(c.name, c.total, c.malus);
        EXPECT_EQ(entry, c.entry);
        EXPECT_EQ(entry.size(), 18);
        EXPECT_EQ(HallTime(entry), c.total);
        EXPECT_EQ(HallMalus(entry), c.malus);
        // The name is returned with its filling blanks, not trimmed.
        EXPECT_EQ(HallName(entry), QString(c.entry).left(8));
    }
}

TEST(HallEntryTest, DefaultsAndPlaceholdersOfEachRank)
{
    EXPECT_EQ(DefaultHallEntry(1), "---       300    0");
    EXPECT_EQ(DefaultHallEntry(10), "---       840    0");
    EXPECT_EQ(PlaceholderHallEntry(1), "---       240    0");
    EXPECT_EQ(PlaceholderHallEntry(10), "---       510    0");
    for (int r = 1; r <= 10; ++r) {
        // The defaults rise by 60 from 300 to 840, the placeholders by 30 from 240 to 510.
        EXPECT_EQ(HallTime(DefaultHallEntry(r)), 60 * r + 240);
        EXPECT_EQ(HallTime(PlaceholderHallEntry(r)), 30 * r + 210);
        EXPECT_EQ(HallMalus(DefaultHallEntry(r)), 0);
        EXPECT_EQ(HallName(DefaultHallEntry(r)), "---     ");
    }
}

TEST(HallEntryTest, StrictAndLenientReadings)
{
    // The strict reading needs the whole field to be a number after its leading blanks. The
    // lenient one takes the digits up to the first other character, so "3x0" gives 3 and "abcd"
    // gives 0. An entry too short to hold the field also reads as 0.
    struct Case {
        const char* entry;
        bool strictOk;
        int strictTime;
        int lenientTime;
        int lenientMalus;
    } cases[] = {
        {"Ann       300   12", true, 300, 300, 12},
        {"Ann        -5    0", true, -5, 0, 0},  // the strict reading takes a sign, the lenient one no
        {"Ann      +300    0", true, 300, 0, 0},
        {"", false, 0, 0, 0},
        {"Ann", false, 0, 0, 0},
        {"Ann       3x0    7", false, 0, 3, 7},
        {"Ann      abcd  9zz", false, 0, 0, 9},
        {"Ann      12 4    0", false, 0, 12, 0},
        {"Ann         ", false, 0, 0, 0},  // blanks only
        {"Ann      0042 0001", true, 42, 42, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        if (c.strictOk)
            EXPECT_EQ(HallTime(c.entry), c.strictTime);
        else
            EXPECT_THROW(HallTime(c.entry), EConvertError);
        EXPECT_EQ(LenientHallTime(c.entry), c.lenientTime);
        EXPECT_EQ(LenientHallMalus(c.entry), c.lenientMalus);
    }
}

TEST(HallEntryTest, TheConversionErrorNamesTheText)
{
    try {
        // The field is " abcd" with a leading blank; the message shows it without the blank.
        HallTime("Ann      abcd    0");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abcd' is not a valid integer value");
    }
    try {
        HallMalus("");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid integer value");
    }
}

TEST(HallOfFameTableTest, IndexesOutsideTheTableAreRefused)
{
    // Index 0 is accepted for rank and layout just like 10; the first index beyond either end
    // throws.
    THallOfFame hall;
    hall(10, 10) = "x";
    hall(0, 0) = "y";
    EXPECT_EQ(hall(10, 10), "x");
    EXPECT_EQ(hall(0, 0), "y");
    EXPECT_THROW(hall(11, 1), std::out_of_range);
    EXPECT_THROW(hall(1, -1), std::out_of_range);
}

// Layout 3 holds the default times 300, 360, ... 840 unless a test changes them.
class AddHallTest : public ::testing::Test {
protected:
    THallOfFame hall;
    // A value that no test expects as a new rank, so an unchanged 7 shows that nothing was
    // entered.
    int reachedRank = 7;
    static constexpr int B = 3;

    AddHallTest() { FillDefaults(hall); }
    void add(int playSeconds, int malus, int board = B)
    {
        // The ranking uses playSeconds + malus, so add(800, 40) competes with a total of 840.
        AddHall(hall, reachedRank, board, "New", playSeconds, malus);
    }
    std::vector<QString> column(int layout = B) const { return Column(hall, layout); }
};

TEST_F(AddHallTest, ATotalEqualToRankTenWithNoSmallerMalusEntersNothing)
{
    const auto before = column();
    add(840, 0);
    EXPECT_EQ(column(), before);
    EXPECT_EQ(reachedRank, 7);
    add(800, 40);  // the total counts the malus
    EXPECT_EQ(column(), before);
    EXPECT_EQ(reachedRank, 7);
}

TEST_F(AddHallTest, TiesGoBelowUnlessTheOldMalusIsGreater)
{
    const THallEntry ann = MakeHallEntry("Ann", 420, 10);
    struct Case {
        // Every case totals 420, the same as Ann at rank 3 with malus 10. A malus of 10 or 20 goes
        // below her to rank 4; 5 or 0 takes rank 3 and moves her to 4.
        int malus;
        int rank;
    } cases[] = {{10, 4}, {20, 4}, {5, 3}, {0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.malus);
        FillDefaults(hall);
        hall(3, B) = ann;
        // The malus is taken off the play time so that the total stays the same: 400 + 20 or 415 +
        // 5.
        add(420 - c.malus, c.malus);
        EXPECT_EQ(reachedRank, c.rank);
        EXPECT_EQ(hall(c.rank, B), MakeHallEntry("New", 420, c.malus));
        EXPECT_EQ(hall(c.rank == 3 ? 4 : 3, B), ann);  // Ann either stays or moves down
        EXPECT_EQ(hall(10, B), DefaultHallEntry(9));   // the old rank 10 is gone
    }
}

TEST_F(AddHallTest, OnlyTheFirstEqualEntryIsCompared)
{
    hall(3, B) = MakeHallEntry("Ann", 420, 0);
    hall(4, B) = MakeHallEntry("Bob", 420, 0);
    // The total is 420 with malus 5. Ann's malus of 0 is not greater, so the game goes directly
    // below her. Bob's is not greater either, but he is not looked at and moves down to rank 5.
    add(415, 5);
    EXPECT_EQ(reachedRank, 4);
    EXPECT_EQ(hall(3, B), MakeHallEntry("Ann", 420, 0));
    EXPECT_EQ(hall(4, B), MakeHallEntry("New", 420, 5));
    EXPECT_EQ(hall(5, B), MakeHallEntry("Bob", 420, 0));
}

TEST_F(AddHallTest, RankOneShiftsAllTenAndDropsTheOldRankTen)
{
    const auto before = column();
    add(90, 10);
    EXPECT_EQ(reachedRank, 1);
    const auto after = column();
    // The column is indexed from 0, so after[0] is rank 1, and rank r now holds what was at rank r
    // - 1.
    EXPECT_EQ(after[0], MakeHallEntry("New", 100, 10));
    for (int r = 2; r <= 10; ++r)
        EXPECT_EQ(after[r - 1], before[r - 2]) << "rank " << r;
    EXPECT_EQ(column(1), column(4)) << "other layouts untouched";
}

TEST_F(AddHallTest, RankTenReplacesTheOldRankTen)
{
    const auto before = column();
    // One second below the 840 of rank 10 and above the 780 of rank 9, so no other entry moves.
    add(839, 0);
    EXPECT_EQ(reachedRank, 10);
    const auto after = column();
    for (int r = 1; r <= 9; ++r)
        EXPECT_EQ(after[r - 1], before[r - 1]);
    EXPECT_EQ(after[9], MakeHallEntry("New", 839, 0));
}

TEST_F(AddHallTest, DamagedEntriesAreReadLeniently)
{
    hall(1, B) = "";                    // counts as 0
    hall(2, B) = "Zed      3x0     0";  // counts as 3
    hall(4, B) = "garbage";
    // Ranks 1 and 2 read as 0 and 3, both better than 350, and rank 3 with 420 is the first that
    // is not. The damaged text at rank 4 moves to 5 unchanged.
    add(350, 0);
    EXPECT_EQ(reachedRank, 3);
    EXPECT_EQ(hall(3, B), MakeHallEntry("New", 350, 0));
    EXPECT_EQ(hall(5, B), "garbage");

    add(2, 0);
    EXPECT_EQ(reachedRank, 2);  // 3 >= 2 at rank 2
}

TEST_F(AddHallTest, LayoutsWithoutATableEnterNothing)
{
    // Ten seconds would be rank 1 in any default table, so an unchanged rank means that the layout
    // number itself was refused.
    for (int board : {0, 6, 11}) {
        add(10, 0, board);
        EXPECT_EQ(reachedRank, 7);
    }
    for (int layout = 1; layout <= 5; ++layout)
        EXPECT_EQ(hall(1, layout), DefaultHallEntry(1));
}

TEST_F(AddHallTest, TheDragonTableTakesEntries)
{
    add(100, 0, 2);
    EXPECT_EQ(reachedRank, 1);
    EXPECT_EQ(hall(1, 2), MakeHallEntry("New", 100, 0));
}

// ---------------------------------------------------------------- two copies of the game

// A game won as the end of a game enters it: only when it beats rank 10.
void Win(THallOfFame& hall, int layout, const char* name, int playSeconds, int malus)
{
    // The rank reached is of no interest here and is dropped. The check of the total must come
    // first, since AddHall alone would let a tie with rank 10 in when its malus is smaller.
    int rank = 0;
    if (EntersHallOfFame(hall, false, layout, playSeconds + malus))
        AddHall(hall, rank, layout, name, playSeconds, malus);
}

struct Game {
    const char* name;
    int play;
    int malus;
};

TEST(HallMergeTest, BothCopiesGamesAreKeptByTheRankingAndTieRule)
{
    // Layout 3 starts from the defaults 300, 360, ... 840 in both copies; the other copy closes
    // first, then this run's games are merged into the table its close left in the file.
    const auto d = [](int rank) { return DefaultHallEntry(rank); };
    const auto e = [](const char* name, int total, int malus) { return MakeHallEntry(name, total, malus); };
    std::vector<Game> tenFast;
    for (int i = 0; i < 10; ++i)
        tenFast.push_back({"Fast", 100 + i, 0});
    // In "ties" all totals are 290. Ann goes below Bob, whose malus is equal. Cat, with 10, also
    // goes directly below Bob and so above Ann. Dan, with 0, goes above Bob, whose 5 is greater.
    // The result is Dan, Bob, Cat, Ann.
    const struct Case {
        const char* what;
        std::vector<Game> other;
        std::vector<Game> run;
        std::vector<QString> expected;
    } cases[] = {
        {"interleaved",
         {{"Bob", 250, 0}, {"Bob", 400, 0}},
         {{"Ann", 350, 0}, {"Ann", 200, 0}},
         {e("Ann", 200, 0), e("Bob", 250, 0), d(1), e("Ann", 350, 0), d(2), e("Bob", 400, 0), d(3), d(4), d(5), d(6)}},
        // Equal totals: the entry already there stays ahead unless its malus is greater, and only
        // the first equal entry is compared.
        {"ties",
         {{"Bob", 285, 5}},
         {{"Ann", 285, 5}, {"Cat", 280, 10}, {"Dan", 290, 0}},
         {e("Dan", 290, 0), e("Bob", 290, 5), e("Cat", 290, 10), e("Ann", 290, 5), d(1), d(2), d(3), d(4), d(5), d(6)}},
        {"a tie with the other copy's rank 10 enters nothing",
         {{"Bob", 775, 5}},
         {{"Ann", 775, 5}},
         {d(1), d(2), d(3), d(4), d(5), d(6), d(7), d(8), d(9), e("Bob", 780, 5)}},
        {"pushed out by ten better games",
         tenFast,
         {{"Ann", 500, 0}},
         {e("Fast", 100, 0), e("Fast", 101, 0), e("Fast", 102, 0), e("Fast", 103, 0), e("Fast", 104, 0),
          e("Fast", 105, 0), e("Fast", 106, 0), e("Fast", 107, 0), e("Fast", 108, 0), e("Fast", 109, 0)}},
    };
    constexpr int B = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both copies begin with the same table and an empty list of changes, as filling in the
        // defaults records none.
        THallOfFame start;
        FillDefaults(start);
        THallOfFame other = start;
        for (const Game& g : c.other)
            Win(other, B, g.name, g.play, g.malus);
        const THallOfFame inFile = MergeHallOfFame(start, other.RunChanges);
        EXPECT_EQ(Column(inFile, B), Column(other, B)) << "the first close writes its own table";
        THallOfFame run = start;
        for (const Game& g : c.run)
            Win(run, B, g.name, g.play, g.malus);
        // The games are replayed on the table from the file, not on the one this run started with.
        // A game that entered in its own copy can therefore find no place here, as Ann's 780 does
        // when Bob's 780 already holds rank 10.
        const THallOfFame merged = MergeHallOfFame(inFile, run.RunChanges);
        EXPECT_EQ(Column(merged, B), c.expected);
        // The merged table carries no changes of its own, so the same games cannot be entered a
        // second time from it.
        EXPECT_TRUE(merged.RunChanges.empty());
    }
}

TEST(HallMergeTest, ADamagedRankTenInTheFileGivesWayToAGameWon)
{
    THallOfFame start;
    FillDefaults(start);
    THallOfFame run = start;
    Win(run, 1, "Ann", 800, 0);
    THallOfFame inFile = start;
    // The strict reading would raise an error on this text, but the merge lets the game replace
    // it. Ann's 800 comes after the default 780 of rank 9, so she lands at rank 10.
    inFile(10, 1) = "garbage";
    const THallOfFame merged = MergeHallOfFame(inFile, run.RunChanges);
    EXPECT_EQ(merged(10, 1), MakeHallEntry("Ann", 800, 0));
    EXPECT_EQ(merged(9, 1), DefaultHallEntry(9));
}

TEST(HallMergeTest, WithNoOtherCopyTheRunsOwnTableIsWritten)
{
    // Damaged and empty entries, placeholders put in by the list, ties, several layouts.
    THallOfFame start;
    FillDefaults(start);
    start(4, 1) = "";
    start(6, 1) = "Zed      3x0     0";
    start(2, 5) = "";
    THallOfFame run = start;
    // The placeholder put in by the run is a recorded change too. Without it the merge would find
    // rank 4 still empty and rank the following games differently.
    FillPlaceholder(run, 4, 1);
    Win(run, 1, "Ann", 420, 0);
    Win(run, 1, "Bob", 415, 5);
    Win(run, 2, "Cat", 100, 0);
    FillPlaceholder(run, 2, 5);
    FillPlaceholder(run, 3, 5);  // not empty: nothing
    Win(run, 5, "Dan", 240, 0);
    Win(run, 5, "Eve", 235, 5);
    Win(run, 1, "Fay", 700, 0);
    // Six games and two placeholders are recorded; the call for rank 3 of layout 5 found an entry
    // and added nothing.
    ASSERT_EQ(run.RunChanges.size(), 8u);
    const THallOfFame merged = MergeHallOfFame(start, run.RunChanges);
    for (int layout = 1; layout <= kHallLayouts; ++layout)
        EXPECT_EQ(Column(merged, layout), Column(run, layout)) << "layout " << layout;
    // With no changes to replay the table comes back as it was, damaged entries included.
    EXPECT_EQ(Column(MergeHallOfFame(start, {}), 1), Column(start, 1));
}

class HallFileTest : public ::testing::Test {
protected:
    // Must be declared before path, because members are initialised in this order and path is
    // built from the directory.
    QTemporaryDir dir;
    QString path = dir.filePath("Velmar.ini");
};

TEST_F(HallFileTest, MissingKeysGiveDefaultsAndPresentOnesAreTakenUnchanged)
{
    {
        // The inner block closes the file, so its contents are written out before the ini file is
        // read.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "[traditional]\nrank1=Ann       250    5\nRank2=\nRank3=garbled\n[Beatle]\nRank10=Bob      9999    0\n");
    }
    THallOfFame hall;
    LoadHallOfFame(hall, TIniFile(path));
    // Section and key are found although the file spells them in lower case.
    EXPECT_EQ(hall(1, 1), "Ann       250    5");
    // A key that is present but empty stays empty; the default is only for a missing key.
    EXPECT_EQ(hall(2, 1), "");
    EXPECT_EQ(hall(3, 1), "garbled");
    EXPECT_EQ(hall(4, 1), DefaultHallEntry(4));
    EXPECT_EQ(hall(10, 5), "Bob      9999    0");
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(hall(r, 2), DefaultHallEntry(r));

    THallOfFame none;
    LoadHallOfFame(none, TIniFile(dir.filePath("absent.ini")));
    EXPECT_EQ(none(10, 3), DefaultHallEntry(10));
}

TEST_F(HallFileTest, AllFiftyEntriesSurviveASaveAndALoad)
{
    THallOfFame hall;
    // Total and malus are built from layout and rank, so an entry stored under the wrong section
    // or key would differ: rank 1 of layout 3 is 301 with malus 1.
    for (int layout = 1; layout <= 5; ++layout)
        for (int r = 1; r <= 10; ++r)
            hall(r, layout) = MakeHallEntry(QStringLiteral("P%1-%2").arg(layout).arg(r), 100 * layout + r, r);
    hall(1, 1) = MakeHallEntry("  Lead", 5, 0);  // leading blanks keep their columns
    hall(2, 2) = "";
    hall(3, 3) = "quoted \"name\"";
    hall(4, 4) = MakeHallEntry(QString::fromUtf8("Zoë"), 77, 7);

    TIniFile ini(path);
    // A value of another section, written first to show that saving the hall leaves it in place.
    ini.WriteInteger("Velmar", "Highlight", 2);
    SaveHallOfFame(hall, ini);

    THallOfFame back;
    LoadHallOfFame(back, TIniFile(path));
    for (int layout = 1; layout <= 5; ++layout)
        for (int r = 1; r <= 10; ++r)
            EXPECT_EQ(back(r, layout), hall(r, layout)) << "rank " << r << " layout " << layout;
    // The total is read from fixed columns, so this fails if the leading blanks of the name are
    // lost on the way through the file.
    EXPECT_EQ(HallTime(back(1, 1)), 5);
    EXPECT_EQ(ini.ReadInteger("Velmar", "Highlight", 1), 2);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    for (const char* section : {"[Traditional]", "[Dragon]", "[BigHole]", "[Theater]", "[Beatle]"})
        EXPECT_TRUE(text.contains(section)) << section;
    // Checks the text itself: the keys of a section follow each other by rank. The file is opened
    // without text translation, so the line ends are compared as stored.
    EXPECT_TRUE(text.contains("\n[BigHole]\nRank1=P3-1      301    1\nRank2="));
    EXPECT_TRUE(text.contains("Rank10=P5-10     510   10\n"));
}

TEST_F(HallFileTest, ASaveThatCannotWriteRaisesTheFileError)
{
    THallOfFame hall;
    FillDefaults(hall);
    // The folder does not exist, so the write fails, and the message must carry this full path.
    const QString target = dir.filePath("missing-folder/Velmar.ini");
    TIniFile ini(target);
    try {
        SaveHallOfFame(hall, ini);
        FAIL() << "no error";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(std::string(e.what()), ("Unable to write to " + target).toStdString());
    }
}

}  // namespace
