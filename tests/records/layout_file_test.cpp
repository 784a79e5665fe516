/*
 * Checks the layout file of three lines (signature, name, 3400 cells) and the load and save
 * commands built on it. The first tests compare ReadLayoutFile and WriteLayoutFile with raw bytes,
 * including damaged, huge and unwritable files. The later ones go through files.LoadlayoutClick
 * and files.SaveLayout, which take the remembered path or a dialog answer and move the grid and
 * name between the file, game.CustomLayout and files.LayoutName. A load ends in the same layout
 * change as the built-in items, visible in window.Calls.
 */
#include "LayoutFixture.h"
#include "tests/BytesRead.h"

#include "../platform/FileSizeLimit.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Builds the expected third line without the writer under test: a cell holding 1 gives '1', any
// other value gives '0'.
QByteArray Digits(const TLayoutGrid& g)
{
    QByteArray d;
    for (std::uint8_t c : g)
        d += c == 1 ? '1' : '0';
    return d;
}

// ---------------------------------------------------------------- the file itself

TEST_F(LayoutTest, WrittenFileReadsBackTheSameCellsAndName)
{
    // Beatle has a tile on level 5 with nothing under it and anchors on odd and even columns.
    const QString name = QStringLiteral("Mön Layout 龍");
    WriteLayoutFile(Path("a.lay"), name, BeatleLayout);
    const TLayoutFile read = ReadLayoutFile(Path("a.lay"));
    EXPECT_TRUE(read.SignatureOk);
    EXPECT_EQ(read.Name, name);
    EXPECT_EQ(read.Cells, BeatleLayout);
}

TEST_F(LayoutTest, WrittenFileHasExactlyThreeLinesInGridOrder)
{
    // Cell (5, 7, 2) is character (2 - 1) * 680 + (7 - 1) * 34 + (5 - 1) = 888 of line 3.
    const TLayoutGrid grid = GridOf({{5, 7, 2}, {1, 1, 1}, {34, 20, 5}});
    // The other two cells are the ends of the grid: (1, 1, 1) is character 0 and (34, 20, 5) is 4
    // * 680 + 19 * 34 + 33 = 3399, the last one.
    WriteLayoutFile(Path("b.lay"), QStringLiteral("Three"), grid);
    const QByteArray bytes = ReadBytes(Path("b.lay"));
    QByteArray line3(kLayoutSize, '0');
    line3[0] = '1';
    line3[888] = '1';
    line3[kLayoutSize - 1] = '1';
    EXPECT_EQ(bytes, "Velmar 3.0\r\nThree\r\n" + line3 + "\r\n");
}

TEST_F(LayoutTest, SavingOverwritesAnExistingFileWhole)
{
    // Longer than the new file, which takes 12 + 2 + 3400 + 2 = 3416 bytes, so a tail left over
    // from the old content would show.
    WriteBytes(Path("c.lay"), QByteArray(20000, 'x'));
    WriteLayoutFile(Path("c.lay"), QString(), TheaterLayout);
    EXPECT_EQ(ReadBytes(Path("c.lay")), "Velmar 3.0\r\n\r\n" + Digits(TheaterLayout) + "\r\n");
}

// The literal below is split after \x1a because a hex escape takes in all hex digits that follow,
// and the c would become part of it.
TEST_F(LayoutTest, NameCannotBreakTheLinesOfTheFile)
{
    // A CR would end the name line and a Ctrl+Z the file: the layout would be lost.
    WriteLayoutFile(Path("d.lay"),
                    QStringLiteral("a\rb\x1a"
                                   "c\nd"),
                    TraditionalLayout);
    const TLayoutFile read = ReadLayoutFile(Path("d.lay"));
    // CR and Ctrl+Z each turn into one space, while the LF stays, since a LF alone does not end a
    // line when the file is read.
    EXPECT_EQ(read.Name, QStringLiteral("a b c\nd"));
    EXPECT_EQ(read.Cells, TraditionalLayout);
}

TEST_F(LayoutTest, ReadingFollowsTheLineRules)
{
    const QByteArray zeros(kLayoutSize, '0');
    const QByteArray full = "Velmar 3.0\r\nName\r\n";
    struct Case {
        const char* what;
        QByteArray bytes;
        bool signatureOk;
        QString name;
        std::vector<int> ones;  // cells holding 1, counted from 0
    };
    // A line ends at CR, together with one LF directly after it. So with LF alone the whole text
    // is a first line that fails as signature, leaving name and cells empty, and with "\r\n\n" the
    // second LF opens the name. In "21x1 1" each character takes up a cell but only '1' sets it,
    // which gives cells 1, 3 and 5.
    const std::vector<Case> cases = {
        {"short third line", full + "0101", true, "Name", {1, 3}},
        {"signature and name only", "Velmar 3.0\r\nName\r\n", true, "Name", {}},
        {"signature only, no line end", "Velmar 3.0", true, "", {}},
        {"empty file", "", false, "", {}},
        {"CR alone ends a line", "Velmar 3.0\rName\r01", true, "Name", {1}},
        {"LF alone does not", "Velmar 3.0\nName\n1111", false, "", {}},
        {"a second LF belongs to the next line", "Velmar 3.0\r\n\nName\r\n1", true, "\nName", {0}},
        {"Ctrl+Z ends the file", "Velmar 3.0\r\nNa\x1ame\r\n1111", true, "Na", {}},
        {"Ctrl+Z inside the cells",
         full + "01\x1a"
                "11",
         true,
         "Name",
         {1}},
        {"after the third line", full + "1\r\n1111\r\n", true, "Name", {0}},
        {"after the 3400th character", full + zeros + "1111", true, "Name", {}},
        {"last cell", full + zeros.left(kLayoutSize - 1) + "1", true, "Name", {kLayoutSize - 1}},
        {"other characters are no anchor", full + "21x1 1", true, "Name", {1, 3, 5}},
        {"lower-case signature", "velmar 3.0\r\nName\r\n1", false, "Name", {0}},
        {"blank before", " Velmar 3.0\r\nName\r\n1", false, "Name", {0}},
        {"blank after", "Velmar 3.0 \r\nName\r\n1", false, "Name", {0}},
        {"older version", "Velmar 3.01\r\nName\r\n1", false, "Name", {0}},
        {"Latin-1 name", "Velmar 3.0\r\nD\xe9j\xe0\r\n", true, QStringLiteral("Déjà"), {}},
        {"name starting with a byte-order mark",
         "Velmar 3.0\r\n\xef\xbb\xbfN\r\n",
         true,
         QStringLiteral("\uFEFFN"),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(Path("r.lay"), c.bytes);
        const TLayoutFile read = ReadLayoutFile(Path("r.lay"));
        // A wrong signature is only reported: name and cells are still read, and the caller
        // decides what to use.
        EXPECT_EQ(read.SignatureOk, c.signatureOk);
        EXPECT_EQ(read.Name, c.name);
        // Starts at all zeros, so the comparison also covers the cells that a short third line
        // never reached.
        TLayoutGrid expected{};
        for (int k : c.ones)
            expected[static_cast<std::size_t>(k)] = 1;
        EXPECT_EQ(read.Cells, expected);
    }
}

TEST_F(LayoutTest, MoreAnchorsThanTilesKeepTheFirst144InGridOrder)
{
    // The deal places at most 144 tiles, the first in grid order; the grid keeps the same ones.
    WriteBytes(Path("many.lay"), "Velmar 3.0\r\nMany\r\n" + QByteArray(200, '1'));
    // Of the 200 ones, cells 0 to 143 stay set and cells 144 to 199 come back as 0.
    const TLayoutFile read = ReadLayoutFile(Path("many.lay"));
    EXPECT_EQ(AnchorCount(read.Cells), 144);
    EXPECT_EQ(read.Cells[143], 1);
    EXPECT_EQ(read.Cells[144], 0);
}

TEST_F(LayoutTest, GarbageReadsWithoutHarm)
{
    // No line end for a long way: the name is cut, and nothing after it is read.
    QByteArray junk = "Velmar 3.0\r\n" + QByteArray(3 * kMaxLayoutNameBytes, 'n') + "\r\n1";
    WriteBytes(Path("junk.lay"), junk);
    const TLayoutFile read = ReadLayoutFile(Path("junk.lay"));
    // Every 'n' is one byte, so here the length in characters equals the limit in bytes.
    EXPECT_EQ(read.Name.size(), kMaxLayoutNameBytes);
    EXPECT_EQ(AnchorCount(read.Cells), 0);

    QByteArray binary;
    // 7919 is odd, so its multiples modulo 256 run through all byte values, CR included. Value 26,
    // Ctrl+Z, is replaced by 0, because it would end the file within the first 256 bytes and leave
    // the rest untested.
    for (int i = 0; i < 100000; ++i)
        binary += static_cast<char>((i * 7919) % 256 == 26 ? 0 : (i * 7919) % 256);
    WriteBytes(Path("bin.lay"), binary);
    const TLayoutFile bin = ReadLayoutFile(Path("bin.lay"));
    EXPECT_FALSE(bin.SignatureOk);
    EXPECT_LE(AnchorCount(bin.Cells), 144);
    // ASSERT stops at the first bad cell instead of reporting up to 3400 of them.
    for (std::uint8_t cell : bin.Cells)
        ASSERT_LE(cell, 1);
}

TEST_F(LayoutTest, ReadsNoMoreThanTheThreeLinesCanHold)
{
    // Sparse files of 3 GB: one line without an end, a first line of 64 KiB that is no
    // signature, and a whole layout followed by nothing but zeros.
    const qint64 huge = qint64{3} << 30;
    const struct {
        const char* what;
        QByteArray start;
        bool signatureOk;
        QString name;
        int anchors;
    } cases[] = {
        {"no line end", "Velmar 3.0", false, "", 0},
        {"a long first line", QByteArray(kMaxLayoutNameBytes, 'v') + "\r\nName\r\n111", false, "Name", 3},
        {"a layout, then zeros", "Velmar 3.0\r\nName\r\n" + QByteArray(kLayoutSize - 1, '0') + "1\r\n", true, "Name",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(Path("huge.lay"), c.start);
        // Growing the file fills it with zero bytes. They are neither CR nor Ctrl+Z, so in the
        // first case they join the signature line and spoil it; in the second they follow "111" as
        // cells that are not set.
        ASSERT_TRUE(QFile::resize(Path("huge.lay"), huge));
        const qint64 before = BytesRead();
        const TLayoutFile read = ReadLayoutFile(Path("huge.lay"));
        // A negative count turns off the check of the amount read, but the results are still
        // compared. The bound is 1 MiB, far below the 3 GB of the file.
        if (before >= 0) {
            EXPECT_LT(BytesRead() - before, 1 << 20);
        }
        EXPECT_EQ(read.SignatureOk, c.signatureOk);
        EXPECT_EQ(read.Name, c.name);
        EXPECT_EQ(AnchorCount(read.Cells), c.anchors);
    }
}

TEST_F(LayoutTest, FilesThatCannotBeReadOrWrittenRaiseTheFileError)
{
    WriteBytes(Path("plain"), "x");
    const QString missing = Path("missing.lay");
    const QString folder = dir.path();
    // A path below a plain file cannot exist, so it fails for reading and writing alike.
    const QString underFile = Path("plain") + QStringLiteral("/x.lay");
    const QString noFolder = Path("no/such/folder/x.lay");

    for (const QString& p : {missing, folder, underFile}) {
        SCOPED_TRACE(p.toStdString());
        try {
            ReadLayoutFile(p);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            // The message has to name the path that failed.
            EXPECT_NE(std::string(e.what()).find(p.toStdString()), std::string::npos) << e.what();
        }
    }
    // The missing file is left out here, because writing would simply create it; a missing folder
    // and an empty path take its place.
    for (const QString& p : {folder, underFile, noFolder, QString()}) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_THROW(WriteLayoutFile(p, QStringLiteral("n"), TraditionalLayout), EInOutError);
    }
    // Nothing was left beside: no half-written file and no temporary one.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("plain")});
}

TEST_F(LayoutTest, ASaveThatRunsOutOfRoomKeepsTheOldFile)
{
    // As on a full disk: the first bytes of the new file go out, the rest does not.
    const QString file = Path("full.lay");
    WriteLayoutFile(file, QStringLiteral("Old"), BeatleLayout);
    const QByteArray old = ReadBytes(file);
    std::string error;
    {
        // The new file needs 12 + 5 + 3402 = 3419 bytes, so a limit of 1000 stops it among the
        // cells. The inner block ends the limit before the checks below.
        FileSizeLimit limit(1000);
        try {
            WriteLayoutFile(file, QStringLiteral("New"), TheaterLayout);
        } catch (const EInOutError& e) {
            error = e.what();
        }
    }
    // rfind with start 0 tests for a prefix, so the reason after it may vary. If nothing was
    // thrown, error is empty and the check fails too.
    EXPECT_EQ(error.rfind(("Unable to write to " + file + ". ").toStdString(), 0), 0u) << error;
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("full.lay")});
}

TEST(LayoutSelectedTextTest, OnlyLettersAtoZBecomeCapitals)
{
    EXPECT_EQ(LayoutSelectedText(QStringLiteral("My Layout")), QStringLiteral("Layout MY LAYOUT selected."));
    EXPECT_EQ(LayoutSelectedText(QString()), QStringLiteral("Layout  selected."));
    // Upper-casing by Unicode rules would give É for é and SS for ß; both must stay as they are.
    EXPECT_EQ(LayoutSelectedText(QStringLiteral("élan-2 ß")), QStringLiteral("Layout éLAN-2 ß selected."));
    EXPECT_EQ(LayoutSelectedText(QStringLiteral("Zoë 日本 дом")), QStringLiteral("Layout ZOë 日本 дом selected."));
    // A character beyond the Basic Multilingual Plane keeps both of its halves.
    EXPECT_EQ(LayoutSelectedText(QStringLiteral("\U0001D51Eab")), QStringLiteral("Layout \U0001D51EAB selected."));
}

// ---------------------------------------------------------------- Layout > "External layout"

class LoadLayoutTest : public LayoutTest {
protected:
    LoadLayoutTest()
    {
        // The base class is fully constructed at this point, so Path can already be used.
        WriteLayoutFile(Path("theater.lay"), QStringLiteral("My Layout"), TheaterLayout);
        WriteLayoutFile(Path("beatle.lay"), QStringLiteral("Bug"), BeatleLayout);
    }
};

TEST_F(LoadLayoutTest, RememberedFileIsReadWithoutDialogWhenNotTicked)
{
    files.LastLoadedLayout = Path("theater.lay");
    files.LoadlayoutClick();
    EXPECT_EQ(window.DialogsShown, 0);
    EXPECT_EQ(game.BoardNumber, bnExternal);
    EXPECT_EQ(game.CustomLayout, TheaterLayout);
    EXPECT_EQ(files.LayoutName, QStringLiteral("My Layout"));
    // No game runs (as at start-up): no notice, nothing dealt; the status text comes last.
    EXPECT_EQ(window.Calls,
              (std::vector<std::string>{"Checks(6)", "ClearReachedRank", "Status(Layout MY LAYOUT selected.)"}));
    EXPECT_FALSE(choice.WarnShown);
    EXPECT_EQ(boardHost.Deals, 0);
}

TEST_F(LoadLayoutTest, TickedItemAsksForAnotherFile)
{
    window.ExternalChecked = true;
    files.LastLoadedLayout = Path("theater.lay");
    // There is one answer for two clicks: the first takes it, and the second finds none, which
    // counts as a cancelled dialog.
    window.DialogAnswers = {Path("beatle.lay")};
    files.LoadlayoutClick();
    EXPECT_EQ(files.LastLoadedLayout, Path("beatle.lay"));
    EXPECT_EQ(game.CustomLayout, BeatleLayout);

    // Cancelled: the remembered file is read again.
    game.CustomLayout = TLayoutGrid{};
    files.LoadlayoutClick();
    // The tick is still set, so the second click asks again even though a file is remembered.
    EXPECT_EQ(window.DialogsShown, 2);
    EXPECT_EQ(files.LastLoadedLayout, Path("beatle.lay"));
    EXPECT_EQ(game.CustomLayout, BeatleLayout);
    EXPECT_EQ(files.LayoutName, QStringLiteral("Bug"));
}

TEST_F(LoadLayoutTest, NoFileSelectsTraditional)
{
    struct Case {
        const char* what;
        QString remembered;
        std::deque<QString> answers;
        std::int32_t boardBefore;
        int dialogs;
        std::vector<std::string> calls;
    };
    const std::vector<std::string> traditional = {"Checks(1)", "ClearReachedRank",
                                                  "Status(Layout TRADITIONAL selected.)"};
    // A dialog appears only when no path is remembered; a remembered path that is gone or is a
    // folder leads straight to Traditional. The second case expects no calls, because selecting
    // the layout in use does nothing.
    const std::vector<Case> cases = {
        {"none remembered, dialog cancelled", QString(), {}, bnBeatle, 1, traditional},
        {"none remembered, Traditional in use", QString(), {}, bnTraditional, 1, {}},
        {"remembered file deleted", Path("gone.lay"), {}, bnTheater, 0, traditional},
        {"remembered path is a folder", dir.path(), {}, bnTheater, 0, traditional},
        {"chosen file does not exist", QString(), {Path("typed.lay")}, bnBigHole, 1, traditional},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.Calls.clear();
        window.DialogsShown = 0;
        window.DialogAnswers = c.answers;
        files.LastLoadedLayout = c.remembered;
        // The name and the grid set here belong to none of the files, so any change by the failed
        // load would be noticed.
        files.LayoutName = QStringLiteral("Kept");
        game.BoardNumber = c.boardBefore;
        game.CustomLayout = BigHoleLayout;
        files.LoadlayoutClick();
        EXPECT_EQ(window.DialogsShown, c.dialogs);
        // Dialog entries are dropped from the log, as DialogsShown has already been compared,
        // which leaves the calls of the layout change.
        std::vector<std::string> calls;
        for (const auto& call : window.Calls)
            if (call != "Dialog") calls.push_back(call);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(game.BoardNumber, c.calls.empty() ? c.boardBefore : bnTraditional);
        EXPECT_EQ(game.CustomLayout, BigHoleLayout);
        EXPECT_EQ(files.LayoutName, QStringLiteral("Kept"));
    }
}

TEST_F(LoadLayoutTest, NameReadIsWrittenBackByteForByte)
{
    // A name is shown as UTF-8 when it is valid UTF-8, else as Latin-1; either way a file read
    // and saved again keeps every byte of it.
    const QByteArray halfAtTheEnd = QByteArray(kMaxLayoutNameBytes - 1, 'n') + "\xc3";
    struct Case {
        const char* what;
        QByteArray name;
        QString shown;
    };
    const std::vector<Case> cases = {
        {"Latin-1", "D\xe9j\xe0 vu", QStringLiteral("Déjà vu")},
        {"Windows quotes and a no-break space", "\x93Q\x94\xa0!", QString::fromLatin1("\x93Q\x94\xa0!")},
        {"UTF-8", "Zo\xc3\xab \xe6\x97\xa5\xe6\x9c\xac", QStringLiteral("Zoë 日本")},
        {"UTF-8 cut short", "Zo\xc3", QString::fromLatin1("Zo\xc3")},
        {"byte-order mark", "\xef\xbb\xbfN", QStringLiteral("\uFEFFN")},
        {"line feed inside", "a\nb", QStringLiteral("a\nb")},
        {"empty", "", QString()},
        {"64 KiB ending in half a character", halfAtTheEnd, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = "Velmar 3.0\r\n" + c.name + "\r\n" + Digits(TheaterLayout) + "\r\n";
        WriteBytes(Path("kept.lay"), bytes);
        files.LastLoadedLayout = Path("kept.lay");
        files.LoadlayoutClick();
        // A null text means the shown name is not compared, as for the empty and the 64 KiB name;
        // the bytes written back are still checked.
        if (!c.shown.isNull()) {
            EXPECT_EQ(files.LayoutName, c.shown);
        }
        // Replaces the content so that the match below can only come from SaveLayout, which writes
        // to the remembered path.
        WriteBytes(Path("kept.lay"), "overwritten");
        ASSERT_TRUE(files.SaveLayout());
        EXPECT_EQ(ReadBytes(Path("kept.lay")), bytes);
    }

    // A name changed by the player is written as UTF-8.
    WriteBytes(Path("kept.lay"), "Velmar 3.0\r\nD\xe9j\xe0 vu\r\n" + Digits(TheaterLayout) + "\r\n");
    files.LoadlayoutClick();
    // The original bytes are kept only as long as the name is unchanged: after this edit the é
    // read as E9 is saved as C3 A9.
    files.LayoutName = QStringLiteral("Déjà vu 2");
    ASSERT_TRUE(files.SaveLayout());
    EXPECT_EQ(ReadBytes(Path("kept.lay")),
              "Velmar 3.0\r\nD\xc3\xa9j\xc3\xa0 vu 2\r\n" + Digits(TheaterLayout) + "\r\n");
}

TEST_F(LoadLayoutTest, WrongSignatureTakesTheNameAndKeepsTheGrid)
{
    WriteBytes(Path("old.lay"), "Velmar 2.0\r\nOld one\r\n" + Digits(TraditionalLayout) + "\r\n");
    files.LastLoadedLayout = Path("old.lay");
    // Differs from the cells in the file, so taking those over would show. ReadLayoutFile returns
    // them despite the signature; it is the load that leaves them unused.
    game.CustomLayout = BeatleLayout;
    files.LoadlayoutClick();
    EXPECT_EQ(game.BoardNumber, bnExternal);
    EXPECT_EQ(game.CustomLayout, BeatleLayout);
    EXPECT_EQ(files.LayoutName, QStringLiteral("Old one"));
    EXPECT_EQ(window.Calls.back(), "Status(Layout OLD ONE selected.)");
}

TEST_F(LoadLayoutTest, ReadingDuringAGameGoesThroughTheLayoutChange)
{
    game.BoardNumber = bnBigHole;
    game.BeginGame();
    // Starting the game may deal as well, so the checks below compare against this count and not
    // against 0.
    const int deals = boardHost.Deals;
    files.LastLoadedLayout = Path("theater.lay");
    files.LoadlayoutClick();
    EXPECT_EQ(window.Calls, (std::vector<std::string>{"Checks(6)", "ClearReachedRank", "Notice",
                                                      "Status(Layout MY LAYOUT selected.)"}));
    EXPECT_EQ(boardHost.Deals, deals);

    // With "Start new game when changing layout" the read layout is dealt at once.
    window.NeverWarnChecked = true;
    // The external layout is already in use, yet reading it again still deals, unlike a built-in
    // item selected a second time.
    files.LoadlayoutClick();
    EXPECT_EQ(boardHost.Deals, deals + 1);
    EXPECT_EQ(BoardGrid(), TheaterLayout);
}

TEST_F(LoadLayoutTest, ReadErrorLeavesOnlyTheLayoutNumberChanged)
{
    // A plain file of this process whose first byte cannot be read.
    const QString unreadable = QStringLiteral("/proc/self/mem");
    if (!QFileInfo(unreadable).isFile()) GTEST_SKIP() << "no /proc";
    files.LastLoadedLayout = unreadable;
    files.LayoutName = QStringLiteral("Kept");
    game.BoardNumber = bnBeatle;
    game.CustomLayout = BigHoleLayout;
    // The layout number is set before the file is read, and the grid, the name and the layout
    // change come after it. An error in between therefore leaves External selected with the old
    // grid and name, and no calls recorded.
    EXPECT_THROW(files.LoadlayoutClick(), EInOutError);
    EXPECT_EQ(game.BoardNumber, bnExternal);
    EXPECT_EQ(game.CustomLayout, BigHoleLayout);
    EXPECT_EQ(files.LayoutName, QStringLiteral("Kept"));
    EXPECT_EQ(files.LastLoadedLayout, unreadable);
    EXPECT_TRUE(window.Calls.empty());
}

// ---------------------------------------------------------------- SaveLayout

TEST_F(LayoutTest, SaveLayoutAsksOnlyWhenNoFileIsRemembered)
{
    game.CustomLayout = TheaterLayout;
    files.LayoutName = QStringLiteral("Arena copy");

    // No answer is queued, so the dialog counts as cancelled: the result is false, no path is
    // remembered and no file is created.
    EXPECT_FALSE(files.SaveLayout());  // cancelled
    EXPECT_TRUE(files.LastLoadedLayout.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    window.DialogAnswers = {Path("new.lay")};
    EXPECT_TRUE(files.SaveLayout());
    EXPECT_EQ(files.LastLoadedLayout, Path("new.lay"));
    EXPECT_EQ(ReadBytes(Path("new.lay")), "Velmar 3.0\r\nArena copy\r\n" + Digits(TheaterLayout) + "\r\n");

    game.CustomLayout = BeatleLayout;
    EXPECT_TRUE(files.SaveLayout());
    // The cancelled dialog and the answered one; the third save goes to the remembered file
    // without asking.
    EXPECT_EQ(window.DialogsShown, 2);
    EXPECT_EQ(ReadLayoutFile(Path("new.lay")).Cells, BeatleLayout);
}

TEST_F(LayoutTest, SaveLayoutFailureIsRaisedAndTheFileStaysRemembered)
{
    window.DialogAnswers = {Path("no/such/folder/x.lay")};
    // False stands for a cancelled dialog; a failed write reaches the caller as an exception. The
    // chosen path is stored before the write, so it survives the error and the next save would use
    // it without asking.
    EXPECT_THROW(files.SaveLayout(), EInOutError);
    EXPECT_EQ(files.LastLoadedLayout, Path("no/such/folder/x.lay"));
}

}  // namespace
