// Start-up and shut-down through the settings file, the looks menus, the end of a game and the
// hall of fame, on the real main window. Every case has a settings folder of its own; the window's
// modal boxes, dialogs and lists are answered by the test.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/IniFile.h"
#include "board/Layouts.h"
#include "records/HallOfFame.h"
#include "records/THighScore.h"
#include "window/KeyboardPlay.h"
#include "window/PaintBox.h"
#include "window/Settings.h"
#include "window/StatusPanel.h"
#include "window/TSplash.h"
#include "window/TVelmar.h"

#include "BoardProbe.h"
#include "../platform/FileSizeLimit.h"

namespace {

// What the window showed modally, in order.
struct Shown {
    QString Kind;  // "box", "scores"
    QString Title;
    // For a message box this is its text. For the scores window it is the rank line when that
    // label is showing, otherwise the name of the layout selected in the combo box.
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

// Pictures are compared with QCOMPARE, and QImage counts two images as different when their
// formats differ, so the file is brought to the 32-bit format used for the comparisons.
QImage Rgb(const QString& file) { return QImage(file).convertToFormat(QImage::Format_RGB32); }

// A failing QVERIFY in here records the failure and leaves this helper alone; the calling test
// then goes on with its next line.
void WriteBmp(const QString& file, int w, int h, QRgb colour)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(file, "BMP"));
}

// Only tiles 1 and 2 (one pair) on the board, both free.
void PairOnBoard(TVelmar& v)
{
    // The board and TilePos hold the same facts from two sides, tile by cell and cell by tile.
    // Both are emptied and both are filled, so that they agree when the redraw and the clicks use
    // them.
    GameState& s = v.State;
    s.Board.Clear();
    for (auto& p : s.TilePos)
        p = TCellPos{};
    // Column 5 and column 15 on the same row and level: the tiles are far enough apart that
    // neither covers nor blocks the other.
    s.Board.Set(5, 5, 1, 1);
    s.TilePos[1] = TCellPos{5, 5, 1};
    s.Board.Set(15, 5, 1, 2);
    s.TilePos[2] = TCellPos{15, 5, 1};
    // The count is kept beside the board and has to match the two tiles just placed, as the end of
    // the game is recognised by an empty board.
    s.TilesLeft = 2;
    // SurfacePointOf looks a tile up in the pick map, so the map has to show the new position
    // before a test asks where to click.
    v.FullRedraw();
}

// The board emptied with the clock showing the given time.
void Cleared(TVelmar& v, int playSeconds, int malus)
{
    // Nothing is redrawn or reported here. The caller then starts the end of the game itself, by
    // WriteScore or by letting the clock tick, and can first set up what should happen while the
    // result box is open.
    GameState& s = v.State;
    s.Board.Clear();
    for (auto& p : s.TilePos)
        p = TCellPos{};
    s.TilesLeft = 0;
    // The result time is the sum of both figures: 100 seconds played and a malus of 20 are
    // reported as 02:00.
    s.PlaySeconds = playSeconds;
    s.Malus = malus;
}

}  // namespace

// Each case follows one path: init makes an empty settings folder and installs Answer as the
// window's way of running dialogs, SetIni may write a settings file, and Start builds the window,
// which reads that file. The test then triggers menu items by object name, looks at the window's
// state and at what Answer noted, and closes the window, which writes the file that Section and
// Written read back.
class StartupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> config;
    // The window under test. It is empty until Start is called, and Item goes through it without a
    // check, so Start has to come first.
    std::unique_ptr<TVelmar> v;
    // Filled by Answer with message boxes and score windows. File dialogs are counted in `dialogs`
    // instead, so an empty list does not mean that no file was asked for.
    std::vector<Shown> shown;
    // The open dialog's answers in turn: a path, or empty for Cancel (also when none is left).
    std::deque<QString> answers;
    // Counts the file dialogs opened, cancelled ones included; a test that expects a remembered
    // file to be used checks that this stays unchanged.
    int dialogs = 0;
    // The answers to the box that says the settings were not saved; Discard when none is left.
    std::deque<int> saveAnswers;
    // Runs while a box is open.
    std::function<void()> whileOpen;

    // The window finds this file because init points XDG_CONFIG_HOME at the same folder.
    QString IniPath() const { return config->filePath(QStringLiteral("Velmar.ini")); }
    QString Temp(const QString& name) const { return config->filePath(name); }

    // Replaces the whole file with one [Velmar] section. It must run before Start, since the
    // window reads its settings while it is constructed. The text needs a line end after its last
    // key when more is appended to it.
    void SetIni(const QByteArray& text)
    {
        // The QFile closes when the function returns, so the text is on disk before Start reads
        // it.
        QFile f(IniPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Velmar]\n" + text);
    }

    // The returned reference lasts until cleanup or the next Start. On a second call the new
    // window is constructed first and the old one destroyed after it, so both exist for a moment.
    TVelmar& Start()
    {
        v = std::make_unique<TVelmar>();
        // With the clock stopped no tick changes the time or ends a game behind the test's back;
        // tests that need a tick call State.Temps() or start the timer themselves.
        v->Timer.stop();
        return *v;
    }

    // The lines of a section as written, in file order.
    QStringList Section(const QString& name) const
    {
        // The file is read as plain text and not through TIniFile, because the tests also check
        // the order of the lines and that no key is missing or doubled.
        QFile f(IniPath());
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList lines;
        bool in = false;
        // The split is at the line feed alone. In a file with Windows line ends the header would
        // keep its carriage return and match no section name, so this helper suits files written
        // with plain line feeds.
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            // A header line switches the flag on or off, so collecting ends at the next section,
            // and it would start again if the same section came a second time.
            if (line.startsWith(QLatin1Char('['))) {
                in = line == QLatin1Char('[') + name + QLatin1Char(']');
                continue;
            }
            if (in && !line.isEmpty()) lines << line;
        }
        return lines;
    }

    QString Written(const QString& key) const
    {
        // The default makes a missing key differ from a key with an empty value; tests for
        // forgotten files compare with an empty string and would fail if the key had not been
        // written.
        return TIniFile(IniPath()).ReadString(kSettingsSection, key, QStringLiteral("<missing>"));
    }

    int Boxes(QMessageBox::Icon icon) const
    {
        // The cast gives QCOMPARE an int on both sides, as it takes no mixed types. Score windows
        // are left out by their kind, even though their icon field has a default value.
        return static_cast<int>(std::count_if(shown.begin(), shown.end(),
                                              [icon](const Shown& s) { return s.Kind == "box" && s.Icon == icon; }));
    }

    // findChild gives null for a name that no action has, and the callers use the result at once,
    // so a renamed menu item stops the test program here and not with a tidy failure.
    QAction* Item(const char* name) { return v->findChild<QAction*>(name); }

    // Stands in for running the dialog: the return value is what exec() would have given. The
    // dialog itself is never shown, so anything read from it must not depend on visibility on
    // screen.
    int Answer(QDialog& d)
    {
        // When VELMAR_SHOTS names a folder, a picture of each message box and score window is
        // saved there. Without it the lambda below does nothing.
        const QByteArray shots = qgetenv("VELMAR_SHOTS");
        const auto shoot = [&](const QString& name) {
            if (!shots.isEmpty()) {
                // A dialog that was never shown has not been laid out yet, so it is given its
                // proper size before it is grabbed.
                d.adjustSize();
                d.grab().save(QDir(QString::fromLocal8Bit(shots)).filePath(name));
            }
        };
        if (auto* box = qobject_cast<QMessageBox*>(&d)) {
            // The box is noted before whileOpen runs, so the callback already finds it in the
            // list. The picture's number is the list's new length, shared by both kinds: a result
            // box and the scores after it become box-1 and scores-2.
            shown.push_back({"box", box->windowTitle(), box->text(), box->icon()});
            shoot(QStringLiteral("box-%1.png").arg(shown.size()));
            if (whileOpen) whileOpen();
            // A Retry button marks the question about settings that could not be saved. Once the
            // prepared answers are used up it gets Discard, which ends the question; answering
            // Retry each time would ask again for as long as the write fails.
            if (box->standardButtons() & QMessageBox::Retry) {
                if (saveAnswers.empty()) return QMessageBox::Discard;
                const int a = saveAnswers.front();
                saveAnswers.pop_front();
                return a;
            }
            return QMessageBox::Ok;
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(&d)) {
            ++dialogs;
            // The answer is copied before the pop, because pop_front destroys the element that
            // front() refers to.
            const QString a = answers.empty() ? QString() : answers.front();
            if (!answers.empty()) answers.pop_front();
            if (a.isEmpty()) return QDialog::Rejected;
            // The code that opened the dialog asks it for the chosen file after Accepted, so the
            // path is put into the dialog first. The file need not exist; one test hands over a
            // missing one on purpose.
            dialog->selectFile(a);
            return QDialog::Accepted;
        }
        if (auto* scores = dynamic_cast<THighScore*>(&d)) {
            // The test is isHidden and not isVisible: in a window that is never shown each child
            // counts as not visible, while isHidden tells whether the label itself was switched
            // off.
            shown.push_back({"scores", scores->windowTitle(),
                             scores->Label1->isHidden() ? scores->ComboBox1->currentText() : scores->Label1->text()});
            shoot(QStringLiteral("scores-%1.png").arg(shown.size()));
            return QDialog::Accepted;
        }
        // A dialog of another kind is cancelled and leaves no trace in the lists.
        return QDialog::Rejected;
    }

private slots:
    // The name is the title that the error boxes are expected to carry;
    // missingThemeShowsAnErrorAndTheWindowStillCloses compares with it.
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Velmar 3.01")); }

    // Runs before each test and before each data row, so no row sees the settings file, the
    // answers or the counts of the one before it.
    void init()
    {
        config = std::make_unique<QTemporaryDir>();
        QVERIFY(config->isValid());
        // Must be set before Start, as the window looks for its settings below this folder. It
        // also keeps the tests away from the settings of the user who runs them.
        qputenv("XDG_CONFIG_HOME", config->path().toLocal8Bit());
        shown.clear();
        answers.clear();
        saveAnswers.clear();
        whileOpen = nullptr;
        dialogs = 0;
        // The seam is a static member, shared by all windows, so the second window in
        // twoCopiesOfTheGameKeepEachOthersWins is answered here as well. The lambda holds a
        // pointer to this object, which is why cleanup takes it out again.
        TVelmar::ExecSeam = [this](QDialog& d) { return Answer(d); };
    }

    void cleanup()
    {
        // The window goes first, while the seam is still in place, so that a dialog opened during
        // its destruction would still be answered instead of waiting for a user.
        v.reset();
        TVelmar::ExecSeam = nullptr;
    }

    // ------------------------------------------------------------------ the settings file

    void withoutSettingsFileEveryDefault()
    {
        // The expected width of 802 needs that much screen; on a narrower one the side panel is
        // not opened and the defaults differ.
        if (QGuiApplication::primaryScreen()->size().width() < 800) QSKIP("needs a screen of 800 pixels or more");
        TVelmar& w = Start();
        QVERIFY(shown.empty());
        // The mode counts from 0 and the menu items from 1, so mode 1 goes with Highlight2, and
        // mode 2 in a later test with Highlight3.
        QCOMPARE(w.Drawing.HighlightMode, 1);
        QVERIFY(Item("Highlight2")->isChecked() && !Item("Highlight1")->isChecked() &&
                !Item("Highlight3")->isChecked());
        QVERIFY(Item("Moves")->isChecked());
        QVERIFY(Item("ShowTime")->isChecked());
        QVERIFY(!Item("WarnMe")->isChecked());
        QCOMPARE(w.Options->CurrentPlayer, QStringLiteral("Player1"));
        QCOMPARE(w.findChild<QToolButton*>("PlayerPanel")->text(), QStringLiteral("Player1"));
        // The background and tileset choices keep their marks although the theme is in use; they
        // are what appears when the theme is switched off.
        QVERIFY(Item("Dragons1")->isChecked());
        QVERIFY(Item("Traditional1")->isChecked());
        QVERIFY(!Item("Res800")->isChecked());
        QVERIFY(!w.DisplayChanged);
        QVERIFY(Item("StartupGame")->isChecked());
        QVERIFY(!w.State.Stopped);
        QCOMPARE(int(w.State.TilesLeft), 144);
        QVERIFY(Item("MahJongg1")->isChecked());
        QVERIFY(w.Options->LastLoadedTileset.isEmpty() && w.Options->LastLoadedBackground.isEmpty() &&
                w.Files.LastLoadedLayout.isEmpty());
        QCOMPARE(w.Files.LayoutName, QStringLiteral("External Layout"));
        QCOMPARE(w.Options->LastLoadedTheme, w.ProgramFolder + "oriental.bmp");
        QVERIFY(w.State.KeyMap == QwertyKeys);
        QVERIFY(Item("Qwerty")->isChecked() && !Item("Azerty")->isChecked());
        QVERIFY(Item("StartMusic")->isChecked());
        QVERIFY(Item("ShowHallFame")->isChecked());
        // The board's window is 710 wide and the side panel adds 92.
        QCOMPARE(w.width(), 710 + 92);
        QVERIFY(!w.findChild<QWidget*>("HofBox")->isHidden());
        QVERIFY(Item("CoolMouse")->isChecked());
        QCOMPARE(w.cursor().shape(), Qt::BitmapCursor);
        QVERIFY(Item("UseTheme")->isChecked());
        QCOMPARE(Item("UseTheme")->text(), QStringLiteral("Use Theme (oriental.bmp)"));
        QVERIFY(Item("EnableHall")->isChecked());
        // The theme's pictures are in use.
        QCOMPARE(w.Drawing.PaiBuffer.Image(), Rgb(w.ProgramFolder + "oriental.bmp"));
        // The splash window has to be gone by the time the constructor returns, also when start-up
        // meets an error.
        QCOMPARE(Splash, nullptr);

        QVERIFY(w.close());
        const QString on = QStringLiteral("1");
        // The whole section is compared, so a key that is added, dropped or moved fails here.
        // PlayMusic is taken from the running window, which lets the test pass whatever value
        // start-up left there.
        QCOMPARE(Section("Velmar"), QStringList({"Highlight=1",
                                                 "ShowMoves=1",
                                                 "PlayMusic=" + QString::number(w.Music->PlayMusic),
                                                 "PlaySounds=1",
                                                 "NeverWarn=0",
                                                 "CurrentPlayer1=Player1",
                                                 "Background=1",
                                                 "BoardNumber=1",
                                                 "SetRes800=0",
                                                 "StartDirectly=1",
                                                 "Tileset=1",
                                                 "LastLoadedTileset=",
                                                 "LastLoadedLayout=",
                                                 "LastLoadedBackground=",
                                                 "LastLoadedTheme=" + w.ProgramFolder + "oriental.bmp",
                                                 "KeyboardLayout=0",
                                                 "StartMusic=1",
                                                 "ShowHallOfFame=1",
                                                 "CoolMouse=1",
                                                 "UseTheme=1",
                                                 "ShowTime=1",
                                                 "EnableHall=1"}));
        // Then the hall of fame, every section with its ten defaults.
        for (int layout = 1; layout <= kHallLayouts; ++layout) {
            // Layouts and ranks count from 1, while the lines read back count from 0, so Rank1 is
            // found at lines[0].
            const QStringList lines = Section(QString::fromLatin1(HallSections[layout]));
            QCOMPARE(lines.size(), kHallRanks);
            for (int r = 1; r <= kHallRanks; ++r)
                QCOMPARE(lines[r - 1], QStringLiteral("Rank%1=").arg(r) + DefaultHallEntry(r));
        }
        QVERIFY(shown.empty());
    }

    // `written` lists lines that must stand in the file after closing, and `check` picks a branch
    // of the test by its text. A text that fits no branch would check the written lines alone, so
    // the two functions have to be changed together.
    void storedValuesComeBack_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QString>("check");
        QTest::newRow("Dragon written as Traditional")
            << QByteArray("BoardNumber=2\nStartDirectly=0\n") << QStringList{"BoardNumber=1"} << "no layout item";
        // With no item of the group marked, the background is written as 3. The next row differs
        // just by UseTheme=0: there the background is really applied, None gets the mark, and 2 is
        // written.
        QTest::newRow("background 7 under the theme")
            << QByteArray("Background=7\n") << QStringList{"Background=3"} << "no background item";
        QTest::newRow("background 7 without the theme: None is applied")
            << QByteArray("Background=7\nUseTheme=0\n") << QStringList{"Background=2"} << "None";
        QTest::newRow("a long player name") << QByteArray("CurrentPlayer1=Bartholomew the Great\n")
                                            << QStringList{"CurrentPlayer1=Bartholomew the Great"} << "long name";
        // A key that is present but empty gives an empty name; the default Player1 is for a file
        // without the key.
        QTest::newRow("an empty player name")
            << QByteArray("CurrentPlayer1=\n") << QStringList{"CurrentPlayer1="} << "empty name";
        QTest::newRow("keyboard layout 2")
            << QByteArray("KeyboardLayout=2\n") << QStringList{"KeyboardLayout=2"} << "no keyboard item";
        QTest::newRow("azerty") << QByteArray("KeyboardLayout=1\n") << QStringList{"KeyboardLayout=1"} << "azerty";
        // A word reads as the default, here false.
        QTest::newRow("hexadecimal highlight, boolean 5, a word")
            << QByteArray("Highlight=0x2\nShowMoves=5\nNeverWarn=yes\nShowTime=0\n")
            << QStringList{"Highlight=2", "ShowMoves=1", "NeverWarn=0", "ShowTime=0"} << "colour highlight";
        // The status bar's first refresh follows the marks read, and then the marks switched back on.
        QTest::newRow("moves and time hidden")
            << QByteArray("ShowMoves=0\nShowTime=0\n") << QStringList{"ShowMoves=1", "ShowTime=1"} << "dashes";
        // StartDirectly=0 still deals the board but leaves the game stopped, so the check finds
        // all 144 tiles together with Stopped.
        QTest::newRow("side panel off, no game at start-up")
            << QByteArray("ShowHallOfFame=0\nStartDirectly=0\nCoolMouse=0\n")
            << QStringList{"ShowHallOfFame=0", "StartDirectly=0", "CoolMouse=0"} << "no game";
    }

    void storedValuesComeBack()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, written);
        QFETCH(QString, check);
        // The music is switched off after the row's own keys, as in most of the tests here; the
        // rows therefore must not set StartMusic themselves.
        SetIni(ini + "StartMusic=0\n");
        TVelmar& w = Start();
        QVERIFY(shown.empty());
        if (check == "no layout item") {
            for (const char* name : {"Traditional1", "BigHole1", "Theater1", "Beatle1", "Loadlayout"})
                QVERIFY2(!Item(name)->isChecked(), name);
        } else if (check == "no background item") {
            for (const char* name : {"Kanji1", "Dragons1", "None1", "LoadBackground"})
                QVERIFY2(!Item(name)->isChecked(), name);
        } else if (check == "None") {
            QVERIFY(Item("None1")->isChecked());
            // None fills the background with one plain colour, so a single pixel is enough to
            // recognise it.
            QCOMPARE(w.Drawing.ImageFond.Image().pixel(100, 100), qRgb(0, 128, 128));
        } else if (check == "long name") {
            QCOMPARE(w.findChild<QToolButton*>("PlayerPanel")->text(), QStringLiteral("Bartholomew the Great"));
        } else if (check == "empty name") {
            QCOMPARE(w.Options->CurrentPlayer, QString());
        } else if (check == "no keyboard item") {
            QVERIFY(!Item("Qwerty")->isChecked() && !Item("Azerty")->isChecked());
            // An unknown keyboard layout leaves the key map empty, and no item is marked, yet the
            // number 2 is written back as it was read.
            QVERIFY(w.State.KeyMap == TKeyMap{});
        } else if (check == "azerty") {
            QVERIFY(!Item("Qwerty")->isChecked() && Item("Azerty")->isChecked());
            QVERIFY(w.State.KeyMap == AzertyKeys);
        } else if (check == "colour highlight") {
            QVERIFY(Item("Highlight3")->isChecked());
            QCOMPARE(w.Drawing.HighlightMode, 2);
            QVERIFY(!Item("WarnMe")->isChecked());
        } else if (check == "no game") {
            QVERIFY(w.State.Stopped);
            QCOMPARE(int(w.State.TilesLeft), 144);
            QVERIFY(!Item("ShowHallFame")->isChecked());
            // On a screen 640 wide the window takes the whole width; on others it is the 710 of
            // the board without the side panel.
            QCOMPARE(w.width(), QGuiApplication::primaryScreen()->size().width() == 640 ? 640 : 710);
            QVERIFY(w.cursor().shape() != Qt::BitmapCursor);
        } else if (check == "dashes") {
            // The panels are refreshed by WriteScore. With both marks off, the panel for the moves
            // shows two dashes and the one for the time three.
            w.WriteScore();
            QCOMPARE(PanelText(w, 3), std::string("--"));
            QCOMPARE(PanelText(w, 5), std::string("---"));
            // Both marks are switched back on, which explains why this row expects ShowMoves=1 and
            // ShowTime=1 in the file although it read zeros.
            Item("Moves")->trigger();
            Item("ShowTime")->trigger();
            w.WriteScore();
            QCOMPARE(PanelText(w, 3), std::to_string(w.State.MovesLeft));
            // The time is written as mm:ss, five characters; its length is checked instead of its
            // value.
            QCOMPARE(PanelText(w, 5).size(), std::size_t{5});
        }
        QVERIFY(w.close());
        const QStringList section = Section("Velmar");
        // The count catches a key that is lost or written twice, which the search for single lines
        // below would not notice.
        QCOMPARE(section.size(), 22);
        for (const QString& line : written)
            QVERIFY2(section.contains(line), qPrintable(line));
    }

    void keysAreWrittenInTheirOrder()
    {
        // Written over a file that holds them in another order and with an unknown key.
        SetIni("EnableHall=0\nZebra=1\nHighlight=0\nStartMusic=0\n");
        TVelmar& w = Start();
        QVERIFY(w.close());
        QStringList keys;
        for (const QString& line : Section("Velmar"))
            keys << line.section(QLatin1Char('='), 0, 0);
        // Keys already in the file keep their lines; the new ones follow in order.
        QCOMPARE(keys, QStringList({"EnableHall",
                                    "Zebra",
                                    "Highlight",
                                    "StartMusic",
                                    "ShowMoves",
                                    "PlayMusic",
                                    "PlaySounds",
                                    "NeverWarn",
                                    "CurrentPlayer1",
                                    "Background",
                                    "BoardNumber",
                                    "SetRes800",
                                    "StartDirectly",
                                    "Tileset",
                                    "LastLoadedTileset",
                                    "LastLoadedLayout",
                                    "LastLoadedBackground",
                                    "LastLoadedTheme",
                                    "KeyboardLayout",
                                    "ShowHallOfFame",
                                    "CoolMouse",
                                    "UseTheme",
                                    "ShowTime"}));
        // The zeros are not just left standing: the window read them and writes its own values
        // over them. Zebra means nothing to the window and is carried along unchanged.
        QCOMPARE(Written("EnableHall"), QStringLiteral("0"));
        QCOMPARE(Written("Highlight"), QStringLiteral("0"));
        QCOMPARE(Written("Zebra"), QStringLiteral("1"));
    }

    void filesThatAreGoneAreForgotten()
    {
        // BoardNumber, Background and Tileset are not given, so none of these files is the active
        // choice. That is why they are dropped in silence, while the next but one test, with the
        // choice active, expects a dialog.
        SetIni("StartMusic=0\nLastLoadedTileset=" + Temp("gone-tiles.bmp").toUtf8() + "\nLastLoadedBackground=" +
               Temp("gone-back.bmp").toUtf8() + "\nLastLoadedLayout=" + Temp("gone.lay").toUtf8() + "\n");
        TVelmar& w = Start();
        QVERIFY(shown.empty());
        QVERIFY(w.Options->LastLoadedTileset.isEmpty());
        QVERIFY(w.Options->LastLoadedBackground.isEmpty());
        QVERIFY(w.Files.LastLoadedLayout.isEmpty());
        QVERIFY(w.close());
        // The keys are still written, now with an empty value; a key left out would read as
        // <missing> and fail.
        QCOMPARE(Written("LastLoadedTileset"), QString());
        QCOMPARE(Written("LastLoadedBackground"), QString());
        QCOMPARE(Written("LastLoadedLayout"), QString());
    }

    void aRememberedLayoutIsReadAgainAtStartUp()
    {
        // Two tiles, far apart on level 1.
        QByteArray grid(3400, '0');
        // LayoutIndex turns column, row and level into the place of the cell's character in the
        // grid. A '1' asks for a tile there, a '0' leaves the cell empty.
        grid[LayoutIndex(5, 5, 1)] = '1';
        grid[LayoutIndex(15, 5, 1)] = '1';
        const QString file = Temp("tiny.lay");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file has a line with the program's mark, a line with the layout's name and then the
        // grid, with Windows line ends. The name line is what shows up in LayoutName.
        f.write("Velmar 3.0\r\nTiny\r\n" + grid + "\r\n");
        // Closing brings the text to disk; without it the window could find a file that is empty
        // or cut short.
        f.close();
        SetIni("StartMusic=0\nBoardNumber=6\nLastLoadedLayout=" + file.toUtf8() + "\n");
        TVelmar& w = Start();
        // Read without a dialog or a notice, and dealt.
        QCOMPARE(dialogs, 0);
        QVERIFY(shown.empty());
        QVERIFY(Item("Loadlayout")->isChecked());
        QCOMPARE(w.Files.LayoutName, QStringLiteral("Tiny"));
        QCOMPARE(int(w.State.TilesLeft), 2);
        // The deal uses tiles 1 and 2, a pair, in either order, so their sum is 3 whichever lands
        // on which cell.
        QCOMPARE(int(w.State.Board.At(5, 5, 1)) + int(w.State.Board.At(15, 5, 1)), 3);
        QVERIFY(w.close());
        QCOMPARE(Written("LastLoadedLayout"), file);
        QCOMPARE(Written("BoardNumber"), QStringLiteral("6"));
    }

    void aForgottenFileIsAskedForAtStartUp_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("checked");
        // Cancelled: the layout falls back to Traditional; a background or tileset group keeps no mark.
        QTest::newRow("layout") << QByteArray("BoardNumber=6\nLastLoadedLayout=") << "BoardNumber=1"
                                << "Traditional1";
        // UseTheme=0 is needed here and in the next row: under a theme the stored background and
        // tileset carry only their marks and their files are not applied at start-up, so nothing
        // would be asked.
        QTest::newRow("background") << QByteArray("UseTheme=0\nBackground=3\nLastLoadedBackground=") << "Background=3"
                                    << "";
        // With neither set marked the tileset is written as 2, just as an unmarked background is
        // written as 3.
        QTest::newRow("tileset") << QByteArray("UseTheme=0\nTileset=0\nLastLoadedTileset=") << "Tileset=2"
                                 << "";
    }

    void aForgottenFileIsAskedForAtStartUp()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, written);
        QFETCH(QString, checked);
        // The row's text ends in "LastLoaded...=", and the path of a file that does not exist
        // completes the line.
        SetIni("StartMusic=0\n" + ini + Temp("gone.file").toUtf8() + "\n");
        TVelmar& w = Start();
        // `answers` is empty, so the dialog is cancelled. Exactly one is expected: a start-up that
        // asked again after the cancel would count more.
        QCOMPARE(dialogs, 1);
        QVERIFY(shown.empty());
        if (!checked.isEmpty()) QVERIFY(Item(checked.toLatin1().constData())->isChecked());
        for (const char* name : {"LoadBackground", "Load1", "Loadlayout"})
            QVERIFY2(!Item(name)->isChecked(), name);
        QVERIFY(w.close());
        // The second argument prints the whole section when the line is not found, which shows
        // what was written instead.
        QVERIFY2(Section("Velmar").contains(written), qPrintable(Section("Velmar").join(' ')));
    }

    void missingThemeShowsAnErrorAndTheWindowStillCloses()
    {
        const QString theme = Temp("no-such-theme.bmp");
        SetIni("StartMusic=0\nLastLoadedTheme=" + theme.toUtf8() + "\n");
        TVelmar& w = Start();
        QCOMPARE(Boxes(QMessageBox::Critical), 1);
        QCOMPARE(shown[0].Title, QStringLiteral("Velmar 3.01"));
        QVERIFY2(shown[0].Text.contains("no-such-theme.bmp"), qPrintable(shown[0].Text));
        // The steps after the theme were not done: no first deal. The splash window went.
        QVERIFY(w.State.Stopped);
        QCOMPARE(Splash, nullptr);
        // The caption names the theme's file only after it has been loaded, so after the failure
        // it stays without one.
        QCOMPARE(Item("UseTheme")->text(), QStringLiteral("Use Theme"));
        // The game can still be played.
        Item("New1")->trigger();
        QVERIFY(!w.State.Stopped);
        QVERIFY(w.close());
        QCOMPARE(shown.size(), std::size_t(1));
        // Unlike a missing tileset or background, a missing theme keeps its path and its check in
        // the settings.
        QCOMPARE(Written("LastLoadedTheme"), theme);
        QCOMPARE(Written("UseTheme"), QStringLiteral("1"));
    }

    void settingsThatCannotBeWritten()
    {
        // A folder where the file should be: reading gives the defaults, every write fails.
        QVERIFY(QDir(config->path()).mkdir(QStringLiteral("Velmar.ini")));
        TVelmar& w = Start();
        QVERIFY(shown.empty());
        // The window has to be on screen for the later isVisible check to say something: a window
        // that was never shown would pass it without closing.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // One Retry, then the empty queue gives Discard. The window therefore tries to write
        // twice, complains twice and closes after the second box.
        saveAnswers = {QMessageBox::Retry};
        QVERIFY(w.close());
        // Told twice (once more after Retry), then closed without saving.
        QCOMPARE(Boxes(QMessageBox::Warning), 2);
        QVERIFY2(shown[0].Text.startsWith("Unable to write to " + IniPath()), qPrintable(shown[0].Text));
        QVERIFY(!w.isVisible());
        QVERIFY(!w.Timer.isActive());
        // Shown and closed again: nothing is released or written a second time.
        w.show();
        QVERIFY(w.close());
        // Still two boxes: the second close does not try to write again.
        QCOMPARE(shown.size(), std::size_t(2));
        QVERIFY(!w.Timer.isActive());
    }

    void settingsWithAByteOrderMarkKeepTheirOneSection()
    {
        {
            QFile f(IniPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The byte order mark stands directly before the bracket. If it were taken as part of
            // the line, the header would not be recognised, the stored name would not be read, and
            // a second [Velmar] would be added on writing.
            f.write("\xEF\xBB\xBF[Velmar]\r\nStartMusic=0\r\nCurrentPlayer1=Marked\r\nHighlight=0\r\n");
        }
        TVelmar& w = Start();
        QCOMPARE(w.Options->CurrentPlayer, QStringLiteral("Marked"));
        QCOMPARE(w.Drawing.HighlightMode, 0);
        QVERIFY(w.close());
        QFile f(IniPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QCOMPARE(text.count("[Velmar]"), 1);
        // The keys keep their places, their values and their line ends byte for byte, because the
        // window writes back the same values it read.
        QVERIFY(text.startsWith("\xEF\xBB\xBF[Velmar]\r\nStartMusic=0\r\nCurrentPlayer1=Marked\r\nHighlight=0\r\n"));
        // The section line, then the 22 keys; the file's Windows line ends kept.
        QList<QByteArray> lines = text.split('\n');
        // The text ends with a line feed, so the split leaves an empty piece at the end, which is
        // checked and removed before counting.
        QCOMPARE(lines.takeLast(), QByteArray());
        // After the options each hall layout adds a header and its ranks. The exact total also
        // shows that there are no blank lines between the sections.
        QCOMPARE(lines.size(), 1 + 22 + kHallLayouts * (1 + kHallRanks));
        for (const QByteArray& line : lines)
            QVERIFY2(line.endsWith('\r'), line.constData());
        QCOMPARE(Written("CurrentPlayer1"), QStringLiteral("Marked"));
    }

    void aCloseThatCannotFinishLeavesTheFileAsItWas()
    {
        // Room for a few more keys but not for all of them and the hall of fame: the close writes
        // all or nothing, never the first options new and the rest old.
        SetIni("StartMusic=0\nHighlight=0\n");
        TVelmar& w = Start();
        // An option is changed so that the close has something new to write; if all values were as
        // read, an early partial write could go unnoticed.
        Item("Moves")->trigger();
        QFile f(IniPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The comparison is with the file as it stands after Start, just before the close.
        const QByteArray before = f.readAll();
        f.close();
        {
            // Forty bytes more than the present size let a write begin and then fail partway. The
            // limit object lives in this block, around the close alone, so the reading and
            // comparing below happen outside it.
            FileSizeLimit limit(before.size() + 40);
            // The close succeeds because the box about the failed write is answered with Discard.
            QVERIFY(w.close());
        }
        QCOMPARE(Boxes(QMessageBox::Warning), 1);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        // Hidden files are listed too, so a temporary file left behind by the failed write would
        // show up here.
        QCOMPARE(QDir(config->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Velmar.ini"});
    }

    // ------------------------------------------------------------------ the looks

    void backgroundFromDiskCancelledReloadsTheRememberedFile()
    {
        const QString file = Temp("back.bmp");
        // The picture is only 100 by 50. The pixel looked at later, (650, 400), lies far outside
        // it, so finding the colour there shows that the picture was spread over the whole
        // background.
        WriteBmp(file, 100, 50, qRgb(200, 10, 30));
        SetIni("StartMusic=0\nUseTheme=0\nBackground=3\nLastLoadedBackground=" + file.toUtf8() + "\n");
        TVelmar& w = Start();
        // Applied at start-up without a dialog.
        QCOMPARE(dialogs, 0);
        QVERIFY(Item("LoadBackground")->isChecked());
        QCOMPARE(w.Drawing.ImageFond.Image().pixel(650, 400), qRgb(200, 10, 30));

        Item("Dragons1")->trigger();
        QCOMPARE(w.Drawing.ImageFond.Image(), Rgb(w.ProgramFolder + "dragons.bmp"));
        // Unchecked and remembered: applied again without a dialog.
        Item("LoadBackground")->trigger();
        QCOMPARE(dialogs, 0);
        QVERIFY(Item("LoadBackground")->isChecked() && !Item("Dragons1")->isChecked());
        QCOMPARE(w.Drawing.ImageFond.Image().pixel(650, 400), qRgb(200, 10, 30));
        // Checked: the dialog; cancelled, the remembered file is applied again and the theme goes.
        Item("None1")->trigger();
        Item("LoadBackground")->setChecked(true);
        Item("UseTheme")->setChecked(true);
        Item("LoadBackground")->trigger();
        QCOMPARE(dialogs, 1);
        // The cancelled dialog leaves the remembered path alone; otherwise the next click would
        // have nothing to apply.
        QCOMPARE(w.Options->LastLoadedBackground, file);
        QVERIFY(!Item("UseTheme")->isChecked());
        QVERIFY(!Item("None1")->isChecked());
        QCOMPARE(w.Drawing.ImageFond.Image().pixel(650, 400), qRgb(200, 10, 30));
        QVERIFY(shown.empty());
    }

    void typedNameOfAMissingFileIsRememberedAndDoesNothing_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("background") << "LoadBackground";
        QTest::newRow("tileset") << "Load1";
    }

    void typedNameOfAMissingFileIsRememberedAndDoesNothing()
    {
        // The dialog is accepted with a path that does not exist. The path is remembered all the
        // same, which is why the second click finds something remembered and opens no dialog, and
        // why the mark must not move.
        QFETCH(QString, item);
        SetIni("StartMusic=0\nUseTheme=0\n");
        TVelmar& w = Start();
        // Separate copies of the pictures, kept to compare with after the clicks.
        const QImage fond = w.Drawing.ImageFond.Image().copy();
        const QImage pai = w.Drawing.PaiBuffer.Image().copy();
        const QString missing = Temp("missing.bmp");
        answers = {missing};
        QAction* a = Item(item.toLatin1().constData());
        a->trigger();
        QCOMPARE(dialogs, 1);
        QCOMPARE(item == "Load1" ? w.Options->LastLoadedTileset : w.Options->LastLoadedBackground, missing);
        QVERIFY(!a->isChecked());
        QVERIFY(Item("Dragons1")->isChecked() && Item("MahJongg1")->isChecked());
        // Later clicks open no dialog and change nothing.
        a->trigger();
        QCOMPARE(dialogs, 1);
        QVERIFY(!a->isChecked());
        QCOMPARE(w.Drawing.ImageFond.Image(), fond);
        QCOMPARE(w.Drawing.PaiBuffer.Image(), pai);
        QVERIFY(shown.empty());
        // The next run forgets it.
        QVERIFY(w.close());
        // Start destroys the old window, so `w` must not be used from here on; the check goes
        // through `v`. The missing paths were written at the close above and are dropped when the
        // new window finds no files there.
        Start();
        QVERIFY(v->Options->LastLoadedTileset.isEmpty() && v->Options->LastLoadedBackground.isEmpty());
    }

    void useThemeOffAppliesTheCheckedBackgroundAndTileset_data()
    {
        // "@" stands for the case's folder; the files from disk are copies of the built-in ones.
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("tileset");
        // No keys at all: the marks are then the defaults, Dragons1 and MahJongg1.
        QTest::newRow("dragons, clear") << QByteArray() << "dragons.bmp"
                                        << "pai.bmp";
        QTest::newRow("kanji, darker") << QByteArray("Background=0\nTileset=2\n") << "kanji.bmp"
                                       << "darkpai.bmp";
        QTest::newRow("both from disk")
            << QByteArray("Background=3\nLastLoadedBackground=@back.bmp\nTileset=0\nLastLoadedTileset=@tiles.bmp\n")
            << "kanji.bmp"
            << "darkpai.bmp";
    }

    void useThemeOffAppliesTheCheckedBackgroundAndTileset()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, background);
        QFETCH(QString, tileset);
        // The files are copied before the window exists, so the program folder is worked out here
        // and not taken from ProgramFolder. The copies are made for each row, although just the
        // last one refers to them.
        const QString folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        QVERIFY(QFile::copy(folder + background, Temp("back.bmp")));
        QVERIFY(QFile::copy(folder + tileset, Temp("tiles.bmp")));
        // The "@" in the row becomes the path of the folder that init made for this run, which
        // cannot be known when the rows are set up.
        SetIni("StartMusic=0\n" + ini.replace('@', (config->path() + QLatin1Char('/')).toUtf8()));
        TVelmar& w = Start();
        const QImage theme = Rgb(w.ProgramFolder + "oriental.bmp");
        // The theme is one large picture: its background is the 704 by 468 area that starts at row
        // 568. The tiles are cut from the same picture, so PaiBuffer holds the whole of it.
        QCOMPARE(w.Drawing.ImageFond.Image(), theme.copy(0, 568, 704, 468));
        const QImage themeTiles = w.Drawing.Pai.Image().copy();
        // The stored choices carry their marks under the theme.
        const QStringList marks = {"Kanji1", "Dragons1", "None1", "LoadBackground", "Load1", "MahJongg1", "MahJongg2"};
        QStringList before;
        for (const QString& m : marks)
            if (Item(m.toLatin1().constData())->isChecked()) before << m;
        // One mark for the background group and one for the tileset group; any other number would
        // mean that a group had lost its mark or had two.
        QCOMPARE(before.size(), 2);
        Item("UseTheme")->trigger();
        QVERIFY(!Item("UseTheme")->isChecked());
        // For the row from disk the expected picture is the built-in file, as the disk file is a
        // copy of it with the same pixels.
        QCOMPARE(w.Drawing.ImageFond.Image(), Rgb(w.ProgramFolder + background));
        QCOMPARE(w.Drawing.PaiBuffer.Image(), Rgb(w.ProgramFolder + tileset));
        QVERIFY(w.Drawing.Pai.Image() != themeTiles);
        QCOMPARE(Item("UseTheme")->text(), QStringLiteral("Use Theme (oriental.bmp)"));
        QCOMPARE(dialogs, 0);
        // And on again: the theme's background and tiles, the choices underneath kept.
        Item("UseTheme")->trigger();
        QVERIFY(Item("UseTheme")->isChecked());
        QCOMPARE(w.Drawing.ImageFond.Image(), theme.copy(0, 568, 704, 468));
        QCOMPARE(w.Drawing.PaiBuffer.Image(), theme);
        // The finished tiles are compared as well as their source picture, so tiles still built
        // from the old set would be noticed.
        QCOMPARE(w.Drawing.Pai.Image(), themeTiles);
        QStringList after;
        for (const QString& m : marks)
            if (Item(m.toLatin1().constData())->isChecked()) after << m;
        QCOMPARE(after, before);
        QVERIFY(shown.empty());
    }

    void aTilesetFromDiskReachesTheTilesAndEndsTheTheme()
    {
        SetIni("StartMusic=0\n");
        TVelmar& w = Start();
        QVERIFY(Item("UseTheme")->isChecked());
        const QImage themeTiles = w.Drawing.Pai.Image().copy();
        const QString mine = Temp("mine.bmp");
        // A copy of the built-in darker set under another name, so that the result can later be
        // compared with MahJongg2, pixel by pixel.
        QVERIFY(QFile::copy(w.ProgramFolder + "darkpai.bmp", mine));
        answers = {mine};
        Item("Load1")->trigger();
        QCOMPARE(dialogs, 1);
        QCOMPARE(w.Options->LastLoadedTileset, mine);
        QVERIFY(Item("Load1")->isChecked() && !Item("MahJongg1")->isChecked() && !Item("MahJongg2")->isChecked());
        QVERIFY(!Item("UseTheme")->isChecked());
        QCOMPARE(w.Drawing.PaiBuffer.Image(), Rgb(mine));
        const QImage tiles = w.Drawing.Pai.Image().copy();
        const QImage board = w.Drawing.Game.Image().copy();
        QVERIFY(tiles != themeTiles);
        // The same tiles and board as the built-in darker set gives.
        Item("MahJongg2")->trigger();
        QCOMPARE(w.Drawing.Pai.Image(), tiles);
        // The board drawn with the file from disk equals the one drawn with the built-in set,
        // which shows that the new tiles went all the way to the screen and not just into the
        // buffer.
        QCOMPARE(w.Drawing.Game.Image(), board);
        QVERIFY(shown.empty());
        QVERIFY(w.close());
        QCOMPARE(Written("LastLoadedTileset"), mine);
    }

    void aTilesetChosenUnderAThemeKeepsTheThemesBackground()
    {
        SetIni("StartMusic=0\n");
        TVelmar& w = Start();
        const QImage fond = w.Drawing.ImageFond.Image().copy();
        Item("MahJongg2")->trigger();
        QVERIFY(!Item("UseTheme")->isChecked());
        QVERIFY(Item("MahJongg2")->isChecked() && !Item("MahJongg1")->isChecked());
        QCOMPARE(w.Drawing.PaiBuffer.Image(), Rgb(w.ProgramFolder + "darkpai.bmp"));
        // Choosing a tileset takes the theme's check away but does not reload the background, so
        // the theme's picture stays until a background is chosen.
        QCOMPARE(w.Drawing.ImageFond.Image(), fond);
        // None under a theme keeps the theme checked.
        Item("UseTheme")->trigger();
        Item("None1")->trigger();
        QVERIFY(Item("UseTheme")->isChecked());
        QCOMPARE(w.Drawing.ImageFond.Image().pixel(100, 100), qRgb(0, 128, 128));
    }

    void aNewThemeNamesItselfInTheCaption()
    {
        SetIni("StartMusic=0\nUseTheme=0\n");
        TVelmar& w = Start();
        QCOMPARE(Item("UseTheme")->text(), QStringLiteral("Use Theme"));
        // The theme's side-panel region in a colour of its own.
        const QString jade = Temp("jade.bmp");
        QImage picture = Rgb(w.ProgramFolder + "oriental.bmp");
        // The area runs over columns 612 to 703 and rows 100 to 567, which is 92 by 468 pixels,
        // the width of the side panel. The panel's pixel (5, 460) is at (617, 560) of the theme,
        // inside the coloured area.
        for (int y = 100; y < 568; ++y)
            for (int x = 612; x < 704; ++x)
                picture.setPixel(x, y, qRgb(20, 160, 90));
        QVERIFY(picture.save(jade, "BMP"));
        QVERIFY(!w.findChild<QWidget*>("HofBox")->isHidden());
        QVERIFY(w.Drawing.HofBox.Image().pixel(5, 460) != qRgb(20, 160, 90));
        // Cancelled: nothing changes.
        Item("LoadTheme")->trigger();
        QCOMPARE(dialogs, 1);
        QVERIFY(!Item("UseTheme")->isChecked());
        QCOMPARE(Item("UseTheme")->text(), QStringLiteral("Use Theme"));
        // Loaded during a two-player game, whose hands leave the panel alone on every repaint.
        Item("New2playergame1")->trigger();
        answers = {jade};
        Item("LoadTheme")->trigger();
        QCOMPARE(dialogs, 2);
        QVERIFY(Item("UseTheme")->isChecked());
        QCOMPARE(w.Options->LastLoadedTheme, jade);
        QCOMPARE(Item("UseTheme")->text(), QStringLiteral("Use Theme (jade.bmp)"));
        // The background area was not recoloured, so this checks the rest of the new theme while
        // the pixel below checks the side panel.
        QCOMPARE(w.Drawing.ImageFond.Image(), Rgb(jade).copy(0, 568, 704, 468));
        QCOMPARE(w.Drawing.HofBox.Image().pixel(5, 460), qRgb(20, 160, 90));
        // The background and tileset choices underneath stay.
        QVERIFY(Item("Dragons1")->isChecked() && Item("MahJongg1")->isChecked());
        QVERIFY(w.close());
        QCOMPARE(Written("LastLoadedTheme"), jade);
    }

    void missingOrUnreadablePicturesAfterTheMarksMoved()
    {
        SetIni("StartMusic=0\n");
        TVelmar& w = Start();
        const QImage fond = w.Drawing.ImageFond.Image().copy();
        const QImage pai = w.Drawing.PaiBuffer.Image().copy();
        const QImage tiles = w.Drawing.Pai.Image().copy();
        // The built-in pictures gone: the marks move, the pictures stay, the error is shown.
        w.ProgramFolder = Temp("empty/");
        Item("Kanji1")->trigger();
        QCOMPARE(Boxes(QMessageBox::Critical), 1);
        QVERIFY(Item("Kanji1")->isChecked() && !Item("Dragons1")->isChecked());
        QVERIFY(!Item("UseTheme")->isChecked());
        QCOMPARE(w.Drawing.ImageFond.Image(), fond);
        Item("MahJongg2")->trigger();
        QCOMPARE(Boxes(QMessageBox::Critical), 2);
        QVERIFY(Item("MahJongg2")->isChecked() && !Item("MahJongg1")->isChecked());
        QCOMPARE(w.Drawing.PaiBuffer.Image(), pai);
        // A tileset file that is no picture: marks moved, tiles rebuilt from the old picture, error.
        const QString bad = Temp("bad.bmp");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // This file exists but cannot be decoded. It therefore gets past the check that stops a
        // missing file and fails at the loading, after the marks have moved.
        f.write("not a picture");
        f.close();
        answers = {bad};
        Item("Load1")->trigger();
        QCOMPARE(Boxes(QMessageBox::Critical), 3);
        QVERIFY(Item("Load1")->isChecked() && !Item("MahJongg2")->isChecked());
        QCOMPARE(w.Drawing.PaiBuffer.Image(), pai);
        // The tiles were built again from the picture that stayed in the buffer, so they must come
        // out the same as at the start.
        QCOMPARE(w.Drawing.Pai.Image(), tiles);
        // Use Theme on with the theme gone: the check is on, the caption and pictures stay.
        w.Options->LastLoadedTheme = Temp("gone.bmp");
        const QString caption = Item("UseTheme")->text();
        Item("UseTheme")->trigger();
        QCOMPARE(Boxes(QMessageBox::Critical), 4);
        QVERIFY(Item("UseTheme")->isChecked());
        QCOMPARE(Item("UseTheme")->text(), caption);
        QCOMPARE(w.Drawing.ImageFond.Image(), fond);
    }

    // ------------------------------------------------------------------ the end of a game

    void resultOfAGame_data()
    {
        // `play` and `malus` go to the clock, and their sum gives the time in the text. `rank` is
        // the place reached in the hall, with 0 for a game that makes no entry and so opens no
        // score window.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("tracking");
        QTest::addColumn<int>("play");
        QTest::addColumn<int>("malus");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rank");
        const QString won = QStringLiteral("Congratulations !! You WON !");
        QTest::newRow("a record") << "solitaire" << true << 100 << 20 << "You made a high score !"
                                  << won + "\r\nYour time is : 02:00" << 1;
        // With the hall switched off neither a time nor a judgement is given, even for figures
        // that would be a record.
        QTest::newRow("tracking off") << "solitaire" << false << 100 << 20 << "Board finished" << won << 0;
        // 900 seconds are 15:00, too slow for even the last of the ten default entries, so the
        // hall stays as it is.
        QTest::newRow("too slow for the hall")
            << "solitaire" << true << 900 << 0 << "Train again and you shall become a master..."
            << won + "\r\nYour time is : 15:00" << 0;
        // The game has no place in the hall but is still judged by its time: 120 seconds make a
        // Great Master here, and 181 seconds, or 03:01, a Master in the next row.
        QTest::newRow("Rivers") << "rivers" << true << 100 << 20 << "You are a Great Master !"
                                << won + "\r\nYour time is : 02:00" << 0;
        QTest::newRow("layout 6") << "layout 6" << true << 181 << 0 << "You are a Master !"
                                  << won + "\r\nYour time is : 03:01" << 0;
        // The higher score decides, 300 against 200; no time is given and the hall is not touched.
        QTest::newRow("two players") << "two players" << true << 100 << 0 << "Board finished"
                                     << "PLAYER 1 WINS !" << 0;
    }

    void resultOfAGame()
    {
        QFETCH(QString, mode);
        QFETCH(bool, tracking);
        QFETCH(int, play);
        QFETCH(int, malus);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(int, rank);
        SetIni(QByteArray("StartMusic=0\nEnableHall=") + (tracking ? "1" : "0") + "\n");
        TVelmar& w = Start();
        // The modes are set on the running window, just before the end of the game, because here
        // only the way the end is handled matters.
        if (mode == "rivers") w.State.RiversMode = true;
        if (mode == "layout 6") w.State.BoardNumber = 6;
        if (mode == "two players") {
            w.State.TwoPlayerMode = true;
            w.State.PlayerScore[plOne] = 300;
            w.State.PlayerScore[plTwo] = 200;
        }
        // A copy by value, so it still holds the old entries after the game has changed the table.
        THallOfFame before = w.Hall->HallOfFame;
        // Ticks and repaints while the box is open only show the background.
        QImage during;
        // Ticks and repaints go on while a real box is open. The end of the game must not be
        // handled a second time from inside its own box, which would show as extra entries in
        // `shown`.
        whileOpen = [&] {
            for (int i = 0; i < 3; ++i) {
                w.State.Temps();
                w.Peindre();
            }
            during = w.Drawing.Game.Image().copy();
        };
        Cleared(w, play, malus);
        // The empty board is noticed here, and the call returns after the result box and, for a
        // record, the score window have been answered.
        w.WriteScore();
        QVERIFY(w.State.EndHandled && w.State.Stopped && w.State.BoardCleared);
        QCOMPARE(shown.size(), std::size_t(rank > 0 ? 2 : 1));
        QCOMPARE(shown[0].Kind, QStringLiteral("box"));
        QCOMPARE(shown[0].Icon, QMessageBox::Information);
        QCOMPARE(shown[0].Title, caption);
        QCOMPARE(shown[0].Text, text);
        QCOMPARE(during, w.Drawing.ImageFond.Image());
        // The final figures, as for a running game.
        QCOMPARE(PanelText(w, 1), std::string("0"));
        if (mode == "two players") QCOMPARE(PanelText(w, 7), std::string("Player 1 : 300 / Player 2 : 200"));
        QCOMPARE(w.Hall->ReachedRank, rank);
        if (rank > 0) {
            // Entries are addressed by rank, then layout. For the record row the new one holds a
            // total of 120 and a malus of 20.
            QCOMPARE(w.Hall->HallOfFame(1, 1), MakeHallEntry("Player1", play + malus, malus));
            // The former first entry has moved down one place.
            QCOMPARE(w.Hall->HallOfFame(2, 1), before(1, 1));
            QCOMPARE(shown[1].Kind, QStringLiteral("scores"));
            QCOMPARE(shown[1].Text, QStringLiteral("You reached rank #1, Player1 !"));
        } else {
            for (int r = 1; r <= kHallRanks; ++r)
                QCOMPARE(w.Hall->HallOfFame(r, 1), before(r, 1));
        }
        // Later ticks and repaints run nothing more.
        w.State.Temps();
        // One more tick and one more repaint: EndHandled is set, so the number of windows shown
        // must not grow.
        w.Peindre();
        QCOMPARE(shown.size(), std::size_t(rank > 0 ? 2 : 1));
    }

    void anEmptyCustomLayoutEndsAtItsFirstRepaint()
    {
        SetIni("StartMusic=0\n");
        TVelmar& w = Start();
        // A grid without any tile: the deal leaves an empty board, and the first repaint already
        // finds the game won, at 0 seconds.
        w.State.CustomLayout = TLayoutGrid{};
        w.State.BoardNumber = 6;
        w.State.BeginGame();
        w.FullRedraw();
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0].Text, QStringLiteral("Congratulations !! You WON !\r\nYour time is : 00:00"));
        QCOMPARE(shown[0].Title, QStringLiteral("You are a Great Master !"));
    }

    void aDamagedEntryIsShownAndTheGameGoesOn()
    {
        SetIni("StartMusic=0\n");
        TVelmar& w = Start();
        // Rank 10 damaged: the side panel's repaint and then the rank-10 test of the end of the
        // game raise, each once; no entry, no result box.
        w.Hall->HallOfFame(10, 1) = QStringLiteral("Player1  abc    0");
        Cleared(w, 100, 0);
        // From the clock's ticks, as in play.
        w.Timer.start();
        // The timer's ticks need a running event loop, which this macro provides while it waits
        // for the two boxes. The extra 100 milliseconds after it give later ticks the chance to
        // show a third one.
        QTRY_COMPARE(shown.size(), std::size_t(2));
        QTest::qWait(100);
        w.Timer.stop();
        QCOMPARE(shown.size(), std::size_t(2));
        for (const Shown& s : shown) {
            QCOMPARE(s.Icon, QMessageBox::Critical);
            // The message quotes the part of the entry that could not be read as a number.
            QVERIFY2(s.Text.contains("abc"), qPrintable(s.Text));
        }
        // The game is marked as ended although the entry could not be made; otherwise each tick
        // would raise the same error again.
        QVERIFY(w.State.EndHandled && w.State.Stopped);
        QCOMPARE(w.Hall->ReachedRank, 0);
        // The side panel stops at an empty entry; the new deal is made all the same.
        w.Hall->HallOfFame(10, 1) = DefaultHallEntry(10);
        w.Hall->HallOfFame(4, 1) = QString();
        // Dealing repaints the side panel, which now meets the empty fourth entry: one more error
        // box, but the game runs with its full 144 tiles.
        Item("New1")->trigger();
        QCOMPARE(shown.size(), std::size_t(3));
        QCOMPARE(shown[2].Icon, QMessageBox::Critical);
        QVERIFY(!w.State.Stopped);
        QCOMPARE(int(w.State.TilesLeft), 144);
        // The list first puts its placeholder there, so it opens.
        Item("Halloffame1")->trigger();
        QCOMPARE(shown.size(), std::size_t(4));
        QCOMPARE(shown[3].Kind, QStringLiteral("scores"));
        // The placeholder is really stored in the table, not just displayed.
        QCOMPARE(w.Hall->HallOfFame(4, 1), PlaceholderHallEntry(4));
    }

    void hallOfFameFromTheMenuAndTheToolbar()
    {
        SetIni("StartMusic=0\nBoardNumber=6\n");
        TVelmar& w = Start();
        // The counts below are meant for the two score windows alone, so whatever start-up showed
        // is dropped.
        shown.clear();
        // Layout 6 has no table: the list of layout 1.
        Item("Halloffame1")->trigger();
        w.State.BoardNumber = 3;
        w.findChild<QToolButton*>("HallFameButton")->click();
        QCOMPARE(shown.size(), std::size_t(2));
        // The window was opened from the menu and not after a record, so the rank label is hidden
        // and the text noted is the layout's name from the combo box.
        QCOMPARE(shown[0].Text, QStringLiteral("Traditional Layout"));
        QCOMPARE(shown[1].Text, QStringLiteral("Big Hole Layout"));
        QCOMPARE(shown[0].Title, QStringLiteral("High Scores"));
    }

    void aRecordAfterATwoPlayerGameShowsInTheSidePanel()
    {
        // The two-player hands leave the panel alone on their repaints, and so does the solitaire
        // game after them: the end of the game repaints it with the new entry.
        SetIni("StartMusic=0\n");
        TVelmar& w = Start();
        QVERIFY(!w.findChild<QWidget*>("HofBox")->isHidden());
        Item("New2playergame1")->trigger();
        Item("New1")->trigger();
        QVERIFY(!w.State.TwoPlayerMode);
        // Taken after the new solitaire deal and before its end, so a difference later can only
        // come from the end of the game.
        const QImage panel = w.Drawing.HofBox.Image().copy();
        Cleared(w, 100, 20);
        w.WriteScore();
        QCOMPARE(w.Hall->ReachedRank, 1);
        QVERIFY(w.Drawing.HofBox.Image() != panel);
    }

    void aGameWonWithTheMouseIsInTheWrittenFile()
    {
        SetIni("StartMusic=0\nCurrentPlayer1=Winner\n");
        TVelmar& w = Start();
        // Layout 1 is Traditional, the section that is read back from the file below.
        w.State.BoardNumber = 1;
        PairOnBoard(w);
        // The first release picks tile 1 and the second one completes the pair, which takes both
        // from the board. Each position is looked up just before its click.
        ReleaseAt(w, SurfacePointOf(w, 1));
        ReleaseAt(w, SurfacePointOf(w, 2));
        QCOMPARE(int(w.State.TilesLeft), 0);
        // The clock was stopped by Start, so one tick is made by hand to let the window notice the
        // empty board.
        w.State.Temps();
        QCOMPARE(shown.size(), std::size_t(2));
        QCOMPARE(shown[0].Title, QStringLiteral("You made a high score !"));
        QCOMPARE(shown[1].Text, QStringLiteral("You reached rank #1, Winner !"));
        // The total is taken from the game and not written as a fixed number, since the seconds
        // played are not set by this test.
        const int total = w.State.PlaySeconds + w.State.Malus;
        QVERIFY(w.close());
        const QString first = TIniFile(IniPath()).ReadString("Traditional", "Rank1", QString());
        QCOMPARE(first, MakeHallEntry("Winner", total, w.State.Malus));
        // The win takes the first place and each default moves down one: default 1 is now second,
        // default 9 tenth, and default 10 has dropped out.
        QCOMPARE(TIniFile(IniPath()).ReadString("Traditional", "Rank2", QString()), DefaultHallEntry(1));
        QCOMPARE(TIniFile(IniPath()).ReadString("Traditional", "Rank10", QString()), DefaultHallEntry(9));
    }

    void twoCopiesOfTheGameKeepEachOthersWins()
    {
        // Both start from the same file; the copy that closes last writes its options, and every
        // game won in either copy stays in the table, ranked as if won in one.
        SetIni("StartMusic=0\nCurrentPlayer1=Ann\n");
        TVelmar& ann = Start();
        // Built directly and not through Start, which would destroy Ann's window. Both windows
        // have now read the same file and neither knows of the other's games.
        auto bob = std::make_unique<TVelmar>();
        bob->Timer.stop();
        bob->Options->CurrentPlayer = QStringLiteral("Bob");
        const auto win = [](TVelmar& w, int play, int malus) {
            w.State.BoardNumber = 1;
            // A new deal clears the marks that the last game's end left, so that WriteScore treats
            // the emptied board as a new win.
            w.State.BeginGame();
            Cleared(w, play, malus);
            w.WriteScore();
        };
        // The totals are 250 and 290 for Bob, then 290 and 650 for Ann. Bob closes first, so Ann's
        // close has to merge her two wins with his two in the file.
        win(*bob, 250, 0);
        win(*bob, 285, 5);
        win(ann, 285, 5);  // Bob's time and malus: the entry already there stays ahead
        win(ann, 650, 0);
        QVERIFY(bob->close());
        QVERIFY(ann.close());
        // Three wins go ahead of default 1. Ann's 650 falls behind default 6 and takes the last
        // place, and defaults 7 to 10 are pushed out.
        QCOMPARE(Section("Traditional"), QStringList({"Rank1=Bob       250    0", "Rank2=Bob       290    5",
                                                      "Rank3=Ann       290    5", "Rank4=" + DefaultHallEntry(1),
                                                      "Rank5=" + DefaultHallEntry(2), "Rank6=" + DefaultHallEntry(3),
                                                      "Rank7=" + DefaultHallEntry(4), "Rank8=" + DefaultHallEntry(5),
                                                      "Rank9=" + DefaultHallEntry(6), "Rank10=Ann       650    0"}));
        // The table is merged, but the options are those of the copy that closed last.
        QCOMPARE(Written("CurrentPlayer1"), QStringLiteral("Ann"));
    }

    // ------------------------------------------------------------------ the side panel and the window

    void sidePanelWidensAndNarrowsTheWindow()
    {
        if (QGuiApplication::primaryScreen()->size().width() < 800) QSKIP("needs a screen of 800 pixels or more");
        SetIni("StartMusic=0\nShowHallOfFame=0\n");
        TVelmar& w = Start();
        auto* hofBox = w.findChild<QWidget*>("HofBox");
        QCOMPARE(w.width(), 710);
        QVERIFY(hofBox->isHidden());
        Item("ShowHallFame")->trigger();
        QVERIFY(Item("ShowHallFame")->isChecked());
        QCOMPARE(w.width(), 802);
        QVERIFY(!hofBox->isHidden());
        QCOMPARE(hofBox->width(), 92);
        // The repaint that follows the change of size paints the panel: "HALL OF" in yellow.
        const auto yellow = [&w] {
            // The image is fetched anew on each call, because the panel is repainted between the
            // calls. The area searched lies inside the heading.
            const QImage panel = w.Drawing.HofBox.Image();
            int n = 0;
            for (int y = 50; y < 70; ++y)
                for (int x = 15; x < 80; ++x)
                    n += panel.pixel(x, y) == qRgb(255, 255, 0);
            return n;
        };
        // Directly after the click the window is wider but the panel is still unpainted. The
        // painting comes with an event, so the next line keeps the event loop running until the
        // heading appears.
        QCOMPARE(yellow(), 0);
        QTRY_VERIFY(yellow() > 20);
        Item("ShowHallFame")->trigger();
        QCOMPARE(w.width(), 710);
        QVERIFY(hofBox->isHidden());
        QVERIFY(w.close());
        QCOMPARE(Written("ShowHallOfFame"), QStringLiteral("0"));
    }

    void sidePanelStandsAtTheRightEdge()
    {
        if (QGuiApplication::primaryScreen()->size().width() < 800) QSKIP("needs a screen of 800 pixels or more");
        SetIni("StartMusic=0\nShowHallOfFame=0\n");
        TVelmar& w = Start();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* hofBox = w.findChild<QWidget*>("HofBox");
        Item("ShowHallFame")->trigger();
        // The panel's right edge in the window's own coordinates. It is awaited, as the move to
        // the edge may come with a later event than the click.
        const auto rightEdge = [&] { return hofBox->mapTo(&w, QPoint(hofBox->width(), 0)).x(); };
        QTRY_COMPARE(rightEdge(), w.width());
        QCOMPARE(hofBox->width(), 92);
        // As drawn: the window's last column is the panel picture's last one, from top to bottom.
        const auto painted = [&w] {
            const QImage panel = w.Drawing.HofBox.Image();
            for (int y = 50; y < 70; ++y)
                for (int x = 15; x < 80; ++x)
                    if (panel.pixel(x, y) == qRgb(255, 255, 0)) return true;
            return false;
        };
        // The pictures must not be compared before the panel has been painted; the yellow heading
        // is the sign for that.
        QTRY_VERIFY(painted());
        const QImage window = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage panel = w.Drawing.HofBox.Image();
        const int top = hofBox->mapTo(&w, QPoint(0, 0)).y();
        for (int y = 0; y < panel.height(); y += 3)
            QCOMPARE(window.pixel(w.width() - 1, top + y), panel.pixel(91, y));
        QVERIFY(w.close());
    }

    void windowOnTheScreen()
    {
        SetIni("StartMusic=0\n");
        TVelmar& w = Start();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // For a window with a frame, pos() is the corner of the frame, so this holds with and
        // without one.
        QCOMPARE(w.pos(), QPoint(0, 0));
        const int screen = QGuiApplication::primaryScreen()->size().width();
        // Outer sizes: the frame, where the platform draws one, counts.
        if (screen == 640) {
            QCOMPARE(w.frameGeometry().size(), QSize(640, 480));
            QVERIFY(w.findChild<QWidget*>("Tools")->isHidden());
            QVERIFY(w.findChild<QWidget*>("Media")->isHidden());
            QCOMPARE(int(w.Drawing.LargeWindow), 0);
            // Stored as shown, but there is no room for the side panel.
            QVERIFY(!Item("ShowHallFame")->isChecked());
            Item("ShowHallFame")->trigger();
            QVERIFY(!Item("ShowHallFame")->isChecked());
            QCOMPARE(w.frameGeometry().size(), QSize(640, 480));
            // The menu's check for the toolbar does not follow.
            QVERIFY(Item("Toolbar1")->isChecked());
        } else {
            // The default settings ask for the side panel, and it is opened where the screen has
            // 800 pixels or more: 802 wide there, 710 on screens between.
            QCOMPARE(w.frameGeometry().size(), QSize(screen >= 800 ? 802 : 710, 570));
            QVERIFY(!w.findChild<QWidget*>("Tools")->isHidden());
            QCOMPARE(int(w.Drawing.LargeWindow), 1);
        }
        QVERIFY(w.close());
        // What is written is the state shown: on a screen without room for the panel the stored
        // choice becomes 0.
        QCOMPARE(Written("ShowHallOfFame"), screen >= 800 ? QStringLiteral("1") : QStringLiteral("0"));
    }

    void outerSizeHoldsUnderAFrame()
    {
        // The offscreen platform draws a frame round its windows: the frame is part of the size.
        if (QGuiApplication::primaryScreen()->size().width() < 800) QSKIP("needs a screen of 800 pixels or more");
        SetIni("StartMusic=0\nShowHallOfFame=0\n");
        TVelmar& w = Start();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The difference between outer and inner size is the frame. QSize counts as empty when
        // either side is zero or less, so the test is skipped unless the frame adds to both width
        // and height.
        const QSize frame = w.frameGeometry().size() - w.size();
        if (frame.isEmpty()) QSKIP("the platform draws no frame");
        QCOMPARE(w.frameGeometry().topLeft(), QPoint(0, 0));
        QCOMPARE(w.frameGeometry().size(), QSize(710, 570));
        // Equal minimum and maximum mean that the user cannot resize the window; both have to move
        // along whenever the panel or the toolbar changes its size.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        Item("ShowHallFame")->trigger();
        QCOMPARE(w.frameGeometry().size(), QSize(802, 570));
        Item("Toolbar1")->trigger();
        // Hiding the toolbar takes 35 pixels off the height and leaves the width alone.
        QCOMPARE(w.frameGeometry().size(), QSize(802, 535));
        Item("Toolbar1")->trigger();
        Item("ShowHallFame")->trigger();
        QCOMPARE(w.frameGeometry().size(), QSize(710, 570));
        QVERIFY(w.close());
    }
};

// Makes the QApplication that the windows need and runs the private slots in the order they are
// declared, with init and cleanup around each data row.
QTEST_MAIN(StartupTest)
#include "startup_test.moc"
