/*
 * Pins down how settings are read and written, comparing the values returned and, byte for byte,
 * what is left on disk. The TIniFile tests share a fixture with a temporary folder for each test:
 * putFile can lay down a starting file, a TIniFile reads or changes it, and fileContent fetches
 * the result. Later tests make a write impossible in different ways and expect an
 * EIniFileException that names the path. The last two steer SettingsFilePath through environment
 * variables, which their own fixture resets.
 */
#include "platform/ConfigPath.h"
#include "platform/IniFile.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/BytesRead.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Needs dir above it, since members are initialised in order of declaration. No file exists
    // under this name until putFile or a write makes one.
    QString path = dir.filePath("Velmar.ini");

    void putFile(const QByteArray& content, const QString& file = {})
    {
        QFile f(file.isEmpty() ? path : file);
        // A failed ASSERT leaves only this helper, not the test that called it. WriteOnly
        // truncates an existing file, so no old content remains behind the new.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray fileContent(const QString& file = {}) const
    {
        QFile f(file.isEmpty() ? path : file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

struct IntegerCase {
    const char* stored;  // the value after "Key=", or nullptr for a missing key
    int defaultValue;
    int expected;
};

TEST_F(IniFileTest, IntegersFollowTheProfileConversion)
{
    // The defaults differ from what a half-read number would give: "12abc" must return 4, not 12.
    // Hexadecimal values may use all 32 bits, so $FFFFFFFF becomes -1, while decimal 2147483648,
    // one above INT_MAX, and $100000000, which needs 33 bits, fall back to the default 9.
    const IntegerCase cases[] = {
        {"2", 1, 2},
        {"0x2", 1, 2},
        {"0X1f", 1, 31},
        {"$2", 1, 2},
        {"$ff", 0, 255},
        {" -3", 1, -3},
        {"\" -3\"", 1, -3},
        {"+7", 1, 7},
        {"-2147483648", 1, INT_MIN},
        {"2147483647", 1, INT_MAX},
        {"2147483648", 9, 9},
        {"$FFFFFFFF", 9, -1},
        {"$100000000", 9, 9},
        {"", 4, 4},
        {"abc", 4, 4},
        {"12abc", 4, 4},
        {"1 2", 4, 4},
        {"0x", 4, 4},
        {"$", 4, 4},
        {"-", 4, 4},
        {"1.5", 4, 4},
        {nullptr, 6, 6},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        putFile(c.stored ? QByteArray("[Velmar]\nKey=") + c.stored + "\n" : QByteArray("[Velmar]\nOther=1\n"));
        EXPECT_EQ(TIniFile(path).ReadInteger("Velmar", "Key", c.defaultValue), c.expected);
    }
}

TEST_F(IniFileTest, BooleansAreIntegers)
{
    putFile("[Velmar]\nPlayMusic=false\nPlaySounds=yes\nShowMoves=5\nNeverWarn=0\nStartMusic=-1\n");
    TIniFile ini(path);
    EXPECT_TRUE(ini.ReadBool("Velmar", "PlayMusic", true));  // a word is no number: the default
    EXPECT_FALSE(ini.ReadBool("Velmar", "PlaySounds", false));
    EXPECT_TRUE(ini.ReadBool("Velmar", "ShowMoves", false));
    EXPECT_FALSE(ini.ReadBool("Velmar", "NeverWarn", true));
    EXPECT_TRUE(ini.ReadBool("Velmar", "StartMusic", false));
    EXPECT_TRUE(ini.ReadBool("Velmar", "Missing", true));

    // Reading 5 as true and writing it back stores 1. The words and the -1 stay, because only the
    // keys written change.
    ini.WriteBool("Velmar", "ShowMoves", ini.ReadBool("Velmar", "ShowMoves", false));
    ini.WriteBool("Velmar", "NeverWarn", false);
    EXPECT_EQ(fileContent(), "[Velmar]\nPlayMusic=false\nPlaySounds=yes\nShowMoves=1\nNeverWarn=0\nStartMusic=-1\n");
}

TEST_F(IniFileTest, StringsMissingEmptyAndLong)
{
    const QString exact(TIniFile::MaxValueLength, 'a');
    const QString longer = QString(TIniFile::MaxValueLength, 'b') + "tail";
    putFile("[Velmar]\nCurrentPlayer1=\nExact=" + exact.toUtf8() + "\nLonger=" + longer.toUtf8() + "\n");
    TIniFile ini(path);
    // An empty value counts as present, so the default is not used; for the same stored text the
    // integer table above expects the default.
    EXPECT_EQ(ini.ReadString("Velmar", "CurrentPlayer1", "Player1"), "");
    EXPECT_EQ(ini.ReadString("Velmar", "Missing", "Player1"), "Player1");
    EXPECT_EQ(ini.ReadString("Elsewhere", "CurrentPlayer1", "Player1"), "Player1");
    EXPECT_EQ(ini.ReadString("Velmar", "Exact", ""), exact);
    EXPECT_EQ(ini.ReadString("Velmar", "Longer", ""), longer.left(TIniFile::MaxValueLength));
}

TEST_F(IniFileTest, MissingFileGivesDefaultsAndIsCreatedByAWrite)
{
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("Velmar", "Highlight", 1), 1);
    EXPECT_TRUE(ini.ReadBool("Velmar", "ShowMoves", true));
    EXPECT_EQ(ini.ReadString("Velmar", "LastLoadedTheme", "/x/oriental.bmp"), "/x/oriental.bmp");
    // Must come before the writes: it shows that reading alone does not create the file.
    EXPECT_FALSE(QFile::exists(path));

    ini.WriteInteger("Velmar", "Highlight", -12);
    ini.WriteString("Traditional", "Rank1", "Player1   300    0");
    EXPECT_EQ(fileContent(), "[Velmar]\nHighlight=-12\n[Traditional]\nRank1=Player1   300    0\n");
    EXPECT_EQ(ini.ReadInteger("Velmar", "Highlight", 1), -12);
}

TEST_F(IniFileTest, NamesAreComparedWithoutCase)
{
    putFile("[vElMaR]\nhighlight=2\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("Velmar", "Highlight", 1), 2);
    EXPECT_EQ(ini.ReadInteger("VELMAR", "HIGHLIGHT", 1), 2);
    ini.WriteInteger("Velmar", "HighLight", 0);
    // The key takes the caller's spelling because its line is rewritten; the section line keeps
    // the spelling in the file.
    EXPECT_EQ(fileContent(), "[vElMaR]\nHighLight=0\n");
}

TEST_F(IniFileTest, WritesKeepTheRestOfTheFile)
{
    const QByteArray before =
        "; written by hand\n"
        "[Velmar]\n"
        "Highlight = 2\n"
        "Weird line without equals\n"
        "\n"
        "[Traditional]\n"
        "Rank1=Ann       300    0\n"
        "Zoe=caf\xc3\xa9 \xe9\n"  // not valid UTF-8 on purpose: kept byte for byte
        "\n"
        "[Beatle]\n"
        "Rank1=Bob       310    2\n";
    putFile(before);
    TIniFile ini(path);

    ini.WriteString("Traditional", "Rank1", "Cat       290    5");  // replace in place
    ini.WriteString("Traditional", "Rank2", "Dan       295    0");  // new key at the end of its section
    ini.WriteInteger("Dragon", "Rank1", 7);                         // new section at the end
    // Rank2 lands after Zoe but before the blank line, so the gap between the sections stays.
    // Lines not written to come out unchanged, with their spacing, comments and odd bytes.
    EXPECT_EQ(fileContent(),
              "; written by hand\n"
              "[Velmar]\n"
              "Highlight = 2\n"
              "Weird line without equals\n"
              "\n"
              "[Traditional]\n"
              "Rank1=Cat       290    5\n"
              "Zoe=caf\xc3\xa9 \xe9\n"
              "Rank2=Dan       295    0\n"
              "\n"
              "[Beatle]\n"
              "Rank1=Bob       310    2\n"
              "[Dragon]\n"
              "Rank1=7\n");
    EXPECT_EQ(ini.ReadInteger("Velmar", "Highlight", 1), 2);
    EXPECT_EQ(ini.ReadString("Beatle", "Rank1", ""), "Bob       310    2");
}

TEST_F(IniFileTest, WindowsLineEndsStayWindowsLineEnds)
{
    putFile("[Velmar]\r\nHighlight=2\r\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("Velmar", "Highlight", 1), 2);
    ini.WriteInteger("Velmar", "Background", 3);
    EXPECT_EQ(fileContent(), "[Velmar]\r\nHighlight=2\r\nBackground=3\r\n");
}

TEST_F(IniFileTest, AByteOrderMarkIsNoPartOfTheFirstSection)
{
    for (const QByteArray& eol : {QByteArray("\n"), QByteArray("\r\n")}) {
        SCOPED_TRACE(eol.size());
        putFile("\xEF\xBB\xBF[Velmar]" + eol + "Highlight=2" + eol + "[Traditional]" + eol + "Rank1=Ann" + eol);
        TIniFile ini(path);
        // If the mark were taken as part of the line, [Velmar] would not be found: this read would
        // give 1, and the writes below would add a second section.
        EXPECT_EQ(ini.ReadInteger("Velmar", "Highlight", 1), 2);
        ini.WriteInteger("Velmar", "Highlight", 0);
        ini.WriteBool("Velmar", "ShowMoves", true);
        // One section still, and the mark stays where it was.
        EXPECT_EQ(fileContent(), "\xEF\xBB\xBF[Velmar]" + eol + "Highlight=0" + eol + "ShowMoves=1" + eol +
                                     "[Traditional]" + eol + "Rank1=Ann" + eol);
        EXPECT_EQ(ini.ReadString("Traditional", "Rank1", ""), "Ann");
    }
    // A mark anywhere else is part of its line.
    putFile("[Velmar]\n\xEF\xBB\xBFHighlight=2\n");
    EXPECT_EQ(TIniFile(path).ReadInteger("Velmar", "Highlight", 1), 1);
}

TEST_F(IniFileTest, StringsComeBackAsTheyWereWritten)
{
    // Among these are texts that collide with the file's syntax: outer blanks that could be
    // trimmed, quotes that could be stripped, an = or a [ that could be taken for structure.
    const QString values[] = {
        "",
        "Player1",
        "  Bob     300    0",  // a name that starts with blanks must keep its columns
        "trailing  ",
        "\"quoted\"",
        "'single'",
        "a=b=c",
        "[not a section]",
        QString::fromUtf8("Zoë 日本"),
        "/home/player/My Pictures/tiles.bmp",
    };
    TIniFile ini(path);
    for (const QString& v : values) {
        SCOPED_TRACE(v.toStdString());
        ini.WriteString("Velmar", "Value", v);
        // Changes the file once more with the value already in it, so a text like "[not a
        // section]" has to survive a rewrite as well as a read.
        ini.WriteString("Velmar", "After", "x");
        EXPECT_EQ(ini.ReadString("Velmar", "Value", "<default>"), v);
        EXPECT_EQ(ini.ReadString("Velmar", "After", ""), "x");
    }
}

TEST_F(IniFileTest, ALineBreakInAValueCannotAddKeys)
{
    TIniFile ini(path);
    ini.WriteString("Velmar", "CurrentPlayer1", "Eve\n[Velmar]\nHighlight=0");
    // Were the line breaks stored, the text would bring its own Highlight=0 line. They become
    // blanks instead, so the key is missing and the default 1 is returned.
    EXPECT_EQ(ini.ReadInteger("Velmar", "Highlight", 1), 1);
    EXPECT_EQ(ini.ReadString("Velmar", "CurrentPlayer1", ""), "Eve [Velmar] Highlight=0");
}

// What the close writes: 22 options, then ten ranks of five tables.
QList<TIniValue> closeValues()
{
    QList<TIniValue> values;
    const char* keys[] = {"Highlight",        "ShowMoves",
                          "PlayMusic",        "PlaySounds",
                          "NeverWarn",        "CurrentPlayer1",
                          "Background",       "BoardNumber",
                          "SetRes800",        "StartDirectly",
                          "Tileset",          "LastLoadedTileset",
                          "LastLoadedLayout", "LastLoadedBackground",
                          "LastLoadedTheme",  "KeyboardLayout",
                          "StartMusic",       "ShowHallOfFame",
                          "CoolMouse",        "UseTheme",
                          "ShowTime",         "EnableHall"};
    for (const char* key : keys)
        values.push_back({"Velmar", key, QString::number(qHash(QByteArray(key)) % 3)});
    // Positions count from 0 in keys: 5 is CurrentPlayer1 and 14 is LastLoadedTheme, so a change
    // in that order moves these values to other keys. They bring in leading blanks, quotes and a
    // non-ASCII letter.
    values[5].Value = "  Zo\u00eb \"x\"";
    values[14].Value = "/home/p/My Pictures/oriental.bmp";
    // Both numbers are padded to four columns: rank 1 gets " 201" and "   1", rank 10 gets " 210"
    // and "  10". Five times ten ranks after the 22 options make 72 values.
    for (const char* section : {"Traditional", "Dragon", "BigHole", "Theater", "Beatle"})
        for (int r = 1; r <= 10; ++r)
            values.push_back({section, QStringLiteral("Rank%1").arg(r),
                              QStringLiteral("Ann      %1    %2").arg(200 + r, 4).arg(r, 4)});
    return values;
}

TEST_F(IniFileTest, OneWriteOfManyValuesLeavesWhatTheSingleWritesLeave)
{
    const struct {
        const char* name;
        const char* content;  // nullptr: no file
    } starts[] = {
        {"no file", nullptr},
        {"empty file", ""},
        {"a full file",
         "[Velmar]\nHighlight=1\nShowMoves=1\nPlayMusic=1\nPlaySounds=1\nNeverWarn=0\n"
         "CurrentPlayer1=Bob\nBackground=1\nBoardNumber=1\nSetRes800=0\nStartDirectly=1\n"
         "Tileset=1\nLastLoadedTileset=\nLastLoadedLayout=\nLastLoadedBackground=\n"
         "LastLoadedTheme=/x/oriental.bmp\nKeyboardLayout=0\nStartMusic=1\nShowHallOfFame=1\n"
         "CoolMouse=1\nUseTheme=1\nShowTime=1\nEnableHall=1\n[Traditional]\n"
         "Rank1=---       300    0\nRank2=---       360    0\n[Dragon]\nRank1=---       300    0\n"},
        {"unknown keys and sections, other order and case",
         "; by hand\n[Beatle]\nRank3=Old\n\n[velmar]\nzebra=1\nENABLEHALL=0\nhighlight = 2\n\n[Extra]\n"
         "Highlight=9\n[Traditional]\nNote=keep\n"},
        {"damaged lines",
         "[Velmar\nHighlight\n=nokey\n[Velmar]\nShowMoves=1\nShowMoves=0\n[]\n  [Dragon]  \nRank1\n"
         "[Velmar]\nPlayMusic=0\nbytes=\xff\xfe\n"},
        {"Windows line ends", "[Velmar]\r\nHighlight=2\r\n\r\n[Theater]\r\nRank1=x\r\n"},
        {"mixed line ends and no last one", "[Velmar]\nHighlight=2\r\nTileset=0\n[Beatle]\nRank1=y"},
        // The first write turns it into a Windows line end, and the rest of the file follows.
        {"a last line that ends in two carriage returns", "[Velmar]\nHighlight=2\n[Note]\nNote=a\r\r"},
    };
    const QList<TIniValue> values = closeValues();
    for (const auto& start : starts) {
        SCOPED_TRACE(start.name);
        const QString single = dir.filePath("single.ini");
        const QString once = dir.filePath("once.ini");
        QFile::remove(single);
        QFile::remove(once);
        if (start.content) {
            putFile(start.content, single);
            putFile(start.content, once);
        }
        // The 72 single writes serve as the reference. The test does not say which of two
        // duplicate keys or sections is changed, just that WriteValues must leave the same bytes.
        TIniFile singleIni(single);
        for (const TIniValue& v : values)
            singleIni.WriteString(v.Section, v.Key, v.Value);
        TIniFile(once).WriteValues(values);
        EXPECT_EQ(fileContent(once), fileContent(single));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"once.ini", "single.ini"}));
}

// Passes only when the write throws and the message names the full path. A write that returns is
// recorded as a failure without stopping the test, so the caller can still check the file.
void expectWriteFails(TIniFile& ini, const QString& path)
{
    try {
        ini.WriteInteger("Velmar", "Highlight", 0);
        ADD_FAILURE() << "the write succeeded";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(std::string(e.what()), ("Unable to write to " + path).toStdString());
    }
}

TEST_F(IniFileTest, AHugeFileOrAPipeIsNeitherReadToItsEndNorReplaced)
{
    // A sparse file of 3 GB whose first lines are settings, and a pipe no one writes to.
    putFile("[Velmar]\r\nHighlight=2\r\n");
    // Grows the file with a hole that takes almost no disk space. The qint64 keeps the shift from
    // overflowing an int: 3 times 2^30 is 3221225472.
    ASSERT_TRUE(QFile::resize(path, qint64{3} << 30));
    const QString pipe = dir.filePath("pipe.ini");
    // Opening a pipe for reading normally blocks until a writer comes, so code that simply opened
    // it would hang here.
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    for (const QString& file : {path, pipe}) {
        SCOPED_TRACE(file.toStdString());
        TIniFile ini(file);
        const qint64 before = BytesRead();
        // The large file starts with Highlight=2, yet the default 1 is expected: it is treated as
        // having no settings rather than read in part.
        EXPECT_EQ(ini.ReadInteger("Velmar", "Highlight", 1), 1);
        // A negative count gives no figure to compare, so the check is skipped. Otherwise the read
        // has to take less than 1 MiB (1 << 20 bytes) of the 3 GB.
        if (before >= 0) {
            EXPECT_LT(BytesRead() - before, 1 << 20);
        }
        try {
            ini.WriteInteger("Velmar", "Highlight", 0);
            ADD_FAILURE() << "the write replaced the file";
        } catch (const EIniFileException& e) {
            EXPECT_EQ(std::string(e.what()), ("Unable to write to " + file).toStdString());
        }
    }
    EXPECT_EQ(QFileInfo(path).size(), qint64{3} << 30);
}

TEST_F(IniFileTest, AWriteUnderARegularFileFails)
{
    putFile("not a folder", dir.filePath("plain"));
    const QString target = dir.filePath("plain/Velmar.ini");
    TIniFile ini(target);
    expectWriteFails(ini, target);
    EXPECT_EQ(fileContent(dir.filePath("plain")), "not a folder");
}

TEST_F(IniFileTest, AFailedWriteLeavesTheOldFileWhole)
{
    // The longest name a folder allows leaves no room for a temporary file
    // beside it, even for root, while the file itself can be written in place.
    const QString target = dir.filePath(QString(255 - 4, 'v') + ".ini");
    const QByteArray old = "[Velmar]\nHighlight=2\n";
    putFile(old, target);
    TIniFile ini(target);
    expectWriteFails(ini, target);
    EXPECT_EQ(fileContent(target), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(IniFileTest, AWriteThatRunsOutOfRoomFailsAndKeepsTheFile)
{
    // As on a full disk: the first bytes go out, the rest does not.
    QByteArray old = "[Velmar]\nHighlight=2\n[Traditional]\n";
    // The ten ranks bring the file to nearly 290 bytes, so rewriting it must hit the limit of 100
    // set below.
    for (int r = 1; r <= 10; ++r)
        old += "Rank" + QByteArray::number(r) + "=Ann       " + QByteArray::number(290 + r) + "    0\n";
    putFile(old);
    TIniFile ini(path);
    std::string error;
    {
        // Lives only in this block, so the checks below run after it is gone. The error text stays
        // empty if nothing is thrown, and the comparison then fails.
        FileSizeLimit limit(100);
        try {
            ini.WriteInteger("Velmar", "Highlight", 0);
        } catch (const EIniFileException& e) {
            error = e.what();
        }
    }
    EXPECT_EQ(error, ("Unable to write to " + path).toStdString());
    EXPECT_EQ(fileContent(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Velmar.ini"});
}

TEST_F(IniFileTest, AWriteIntoAReadOnlyFolderFailsAndKeepsTheFile)
{
    // The file itself stays writable: only an in-place rewrite would succeed.
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    const QString target = dir.filePath("locked/Velmar.ini");
    const QByteArray old = "[Velmar]\nHighlight=2\n";
    putFile(old, target);
    ASSERT_EQ(chmod(QFile::encodeName(target).constData(), 0666), 0);
    ASSERT_EQ(chmod(QFile::encodeName(dir.filePath("locked")).constData(), 0555), 0);
    // QTemporaryDir makes its folder open to the owner alone; other users must be able to enter it
    // for the child below to reach the locked folder.
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);

    if (geteuid() != 0) {
        TIniFile ini(target);
        expectWriteFails(ini, target);
    } else {
        // Root writes anywhere, so the write runs in a child without root's rights.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group goes first: once the user is no longer root, setgid would be refused.
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
            try {
                TIniFile(target).WriteInteger("Velmar", "Highlight", 0);
                // The child leaves through _exit so that it does not go on with the remaining
                // tests or remove the folder the parent still uses.
                _exit(2);
            } catch (const EIniFileException& e) {
                _exit(std::string(e.what()) == ("Unable to write to " + target).toStdString() ? 0 : 1);
            }
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 3) << "could not drop root's rights";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "2: the write succeeded, 1: wrong message";
    }
    EXPECT_EQ(fileContent(target), old);
    EXPECT_EQ(QDir(dir.filePath("locked")).entryList(QDir::Files | QDir::Hidden).size(), 1);
    // Gives back the right to delete inside the folder, which removing the temporary directory
    // needs.
    chmod(QFile::encodeName(dir.filePath("locked")).constData(), 0700);
}

class ConfigPathTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Read when the fixture is built, before a test changes HOME, so TearDown can restore it even
    // after a failed assertion.
    const QByteArray home = qgetenv("HOME");
    void TearDown() override
    {
        unsetenv("XDG_CONFIG_HOME");
        setenv("HOME", home.constData(), 1);
    }
};

TEST_F(ConfigPathTest, FollowsXdgConfigHomeAndCreatesTheFolder)
{
    const QString folder = dir.filePath("config/deeper");
    setenv("XDG_CONFIG_HOME", folder.toUtf8().constData(), 1);
    EXPECT_EQ(SettingsFilePath(), folder + "/Velmar.ini");
    EXPECT_TRUE(QDir(folder).exists());
}

TEST_F(ConfigPathTest, FallsBackToDotConfigInHome)
{
    setenv("HOME", dir.path().toUtf8().constData(), 1);
    // An empty and a relative XDG_CONFIG_HOME are both passed over, so each round must end in
    // .config under HOME.
    for (const char* xdg : {"", "relative/folder"}) {
        SCOPED_TRACE(xdg);
        setenv("XDG_CONFIG_HOME", xdg, 1);
        EXPECT_EQ(SettingsFilePath(), dir.path() + "/.config/Velmar.ini");
        EXPECT_TRUE(QDir(dir.path() + "/.config").exists());
    }
}

}  // namespace
