// The main window: its form (menu tree, toolbar, status bar), the mouse road to the board, the
// status refresh and the time text. Linked once per edition; the linked sound effects tell which.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "BoardProbe.h"
#include "window/PaintBox.h"
#include "window/StatusPanel.h"
#include "window/TVelmar.h"
#include "records/TimeText.h"

// Every allocation of the test program is counted, so that a test can show a clock tick makes none.
namespace {
std::atomic<long> allocations{0};
}
// Every form that allocates or frees with malloc is replaced together: a library's nothrow new paired
// with our delete would otherwise mix two allocators (AddressSanitizer stops the program on it).
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    ++allocations;
    return std::malloc(n == 0 ? 1 : n);
}
void* operator new(std::size_t n)
{
    if (void* p = operator new(n, std::nothrow)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return operator new(n, std::nothrow); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

// The window with a clock and a random seed the test sets.
class TestVelmar : public TVelmar {
public:
    std::int32_t Now = -1;
    std::uint32_t Seed = 0;
    std::int32_t TickCount() override { return Now >= 0 ? Now : TVelmar::TickCount(); }
    std::uint32_t RandomSeed() override { return Seed != 0 ? Seed : TVelmar::RandomSeed(); }

    // The next so many message processings first wait until a clock tick is due, as a slow
    // shuffle's would.
    int SlowProcessings = 0;
    void ProcessMessages() override
    {
        if (SlowProcessings > 0) {
            --SlowProcessings;
            QTest::qSleep(2 * Timer.interval());
        }
        TVelmar::ProcessMessages();
    }
    // How deep the status refresh ran inside itself.
    int WriteScoreDepth = 0;
    int DeepestWriteScore = 0;
    int WriteScores = 0;
    void WriteScore() override
    {
        ++WriteScores;
        DeepestWriteScore = std::max(DeepestWriteScore, ++WriteScoreDepth);
        TVelmar::WriteScore();
        --WriteScoreDepth;
    }
};

// The message boxes open at once.
int OpenBoxes()
{
    int open = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(top) && top->isVisible()) ++open;
    return open;
}

// One line per menu entry: path, caption, shortcut, checkable, checked. Separators read "-".
struct MenuRow {
    const char* path;
    const char* caption;
    const char* shortcut;
    bool checkable;
    bool checked;
};

// Written from the game's menu table, in order.
const MenuRow kMainMenu[] = {
    {"File1", "&File", "", false, false},
    {"File1/New1", "&New Solitaire Game", "F1", false, false},
    {"File1/New2playergame1", "New 2-Player Game", "F2", false, false},
    {"File1/NewArcadeMahjonggGame1", "New Rivers Game", "F3", false, false},
    {"File1/Exit1", "E&xit", "Ctrl+C", false, false},
    {"Play1", "&Play", "", false, false},
    {"Play1/Undo1", "&Undo", "Ctrl+Z", false, false},
    {"Play1/GiveHint", "Hint", "Ctrl+H", false, false},
    {"Play1/-", "-", "", false, false},
    {"Play1/Shuffle1", "Shuffle", "Ctrl+S", false, false},
    {"Play1/Restart1", "Restart", "Ctrl+R", false, false},
    {"Play1/Stoppe", "&Stop", "Ctrl+X", false, false},
    {"Play1/Pause1", "&Pause", "Ctrl+P", false, false},
    {"Options1", "Options", "", false, false},
    {"Options1/Config", "&Configuration", "", false, false},
    {"Options1/Config/EnableHall", "Enable time tracking for the Hall of fame", "", true, false},
    {"Options1/Config/WarnMe", "Start new game when changing layout", "", true, false},
    {"Options1/Config/StartMusic", "Run music automatically at startup", "", true, false},
    {"Options1/Config/Res800", "Switch to 800x600 at startup", "", true, false},
    {"Options1/Config/StartupGame", "Begin new game at startup", "", true, true},
    {"Options1/Config/Playsounds1", "Play sound effects", "", true, false},  // full edition only
    {"Options1/Config/Playmusic1", "Play music", "", true, false},
    {"Options1/HightlightMode1", "&Highlight", "", false, false},
    {"Options1/HightlightMode1/Highlight1", "None", "", true, false},
    // Start-up marks the default rectangle highlight.
    {"Options1/HightlightMode1/Highlight2", "Rectangle", "", true, true},
    {"Options1/HightlightMode1/Highlight3", "Color", "", true, false},
    {"Options1/Keyboardtype1", "Keyboard type", "", false, false},
    {"Options1/Keyboardtype1/Qwerty", "Qwerty (US)", "", true, true},
    {"Options1/Keyboardtype1/Azerty", "Azerty (France)", "", true, false},
    {"Options1/Changeplayername1", "Player Name", "", false, false},
    {"Options1/CoolMouse", "Cool Mouse", "", true, false},
    // The form leaves it off; the settings default (applied at start-up) turns it on.
    {"Options1/ShowTime", "Show Time Left", "", true, true},
    {"Options1/Moves", "Show &Moves Left", "Ctrl+M", true, true},
    {"Options1/ShowHallFame", "Show Hall of fame", "Ctrl+F", true, false},
    {"Options1/Toolbar1", "Show &Toolbar", "Ctrl+T", true, true},
    {"Background1", "&Background", "", false, false},
    {"Background1/LoadBackground", "Load from disk", "", true, false},
    {"Background1/-", "-", "", false, false},
    {"Background1/None1", "None", "", true, false},
    {"Background1/Kanji1", "&Kanji (classic)", "", true, false},
    {"Background1/Dragons1", "&Dragons", "", true, true},
    {"Tileset1", "Tileset", "", false, false},
    {"Tileset1/Load1", "Load from disk", "", true, false},
    {"Tileset1/-", "-", "", false, false},
    // Checked by start-up, which applies the clear tileset.
    {"Tileset1/MahJongg1", "Mahjongg (clear)", "", true, true},
    {"Tileset1/MahJongg2", "Mahjongg (darker)", "", true, false},
    {"Theme", "Theme", "", false, false},
    {"Theme/LoadTheme", "New Theme", "", false, false},
    {"Theme/UseTheme", "Use Theme", "", true, false},
    {"Layout1", "&Layout", "", false, false},
    {"Layout1/Loadlayout", "External layout", "", true, false},
    {"Layout1/Editlayout1", "Edit layout", "", false, false},
    {"Layout1/-", "-", "", false, false},
    {"Layout1/Theater1", "Arena (Very easy)", "", true, false},
    {"Layout1/Traditional1", "Traditional (Normal)", "", true, true},
    {"Layout1/BigHole1", "Deep Well (Hard)", "", true, false},
    {"Layout1/Beatle1", "Beatle (Nightmare !)", "", true, false},
    {"Music2", "M&usic", "", false, false},
    {"Music2/FerralMus", "Ferral", "", true, true},
    {"Music2/GokurakuMus", "Gokuraku", "", true, false},
    {"Music2/VelmarMus", "Velmar", "", true, false},
    {"Music2/GisorsMus", "Gisors", "", true, false},
    {"Help1", "&Help", "", false, false},
    {"Help1/Contents1", "&Contents", "", false, false},
    {"Help1/-", "-", "", false, false},
    {"Help1/Halloffame1", "Hall of fame", "", false, false},
    {"Help1/About1", "&About...", "Ctrl+A", false, false},
};

const MenuRow kEditorMenu[] = {
    {"Editor1", "Exit", "", false, false},
    {"Editor1/Saveandexit", "Save", "", false, false},
    {"Editor1/Saveasandexit", "Save as...", "", false, false},
    {"Editor1/Cancel1", "Don't save", "", false, false},
};

QString RowText(const QString& path, const QString& caption, const QString& shortcut, bool checkable, bool checked)
{
    return QStringLiteral("%1 | %2 | %3 | %4 | %5")
        .arg(path, caption, shortcut, checkable ? "checkable" : "plain", checked ? "marked" : "-");
}

void Walk(const QList<QAction*>& actions, const QString& prefix, QStringList& rows)
{
    for (QAction* a : actions) {
        if (a->isSeparator()) {
            rows << RowText(prefix + "-", "-", "", false, false);
            continue;
        }
        QMenu* sub = a->menu();
        const QString name = sub != nullptr ? sub->objectName() : a->objectName();
        rows << RowText(prefix + name, a->text(), a->shortcut().toString(), a->isCheckable(), a->isChecked());
        if (sub != nullptr) Walk(sub->actions(), prefix + name + "/", rows);
    }
}

// Whether this program is linked with the full edition's sound effects.
bool FullEdition() { return MakeSoundEffects()->Available(); }

template <std::size_t N>
QStringList Expected(const MenuRow (&table)[N])
{
    const bool full = FullEdition();
    QStringList rows;
    for (const MenuRow& r : table)
        if (full || std::string_view(r.path) != "Options1/Config/Playsounds1")
            rows << RowText(r.path, r.caption, r.shortcut, r.checkable, r.checked);
    return rows;
}

// Clears the board, then puts tile n at (x, y, z) for each given placement.
struct Placement {
    int tile, x, y, z;
};
void SetBoard(TVelmar& v, std::initializer_list<Placement> tiles)
{
    GameState& s = v.State;
    s.Board.Clear();
    for (auto& p : s.TilePos)
        p = TCellPos{};
    for (const Placement& p : tiles) {
        s.Board.Set(p.x, p.y, p.z, static_cast<std::uint8_t>(p.tile));
        s.TilePos[p.tile] = TCellPos{p.x, p.y, p.z};
    }
    s.TilesLeft = static_cast<std::uint8_t>(tiles.size());
    v.FullRedraw();
}

QImage TileArea(TVelmar& v, int t)
{
    const TCellPos p = v.State.TilePos[t];
    const TRect r = TileDirtyRect(p, v.Drawing.LargeWindow);
    return v.Drawing.Game.Image().copy(r.Left - kDirtyShiftX, r.Top - kDirtyShiftY, r.Width(), r.Height());
}

// The colour a widget's style gives its text.
QColor TextColour(QWidget* w)
{
    w->ensurePolished();
    return w->palette().color(w->foregroundRole());
}

// How many pixels of a widget, as drawn, are exactly the given colour.
int PixelsOf(QWidget* w, QColor colour)
{
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour.rgb();
    return n;
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestVelmar> v;

    // A window as the player gets it, but with the clock held, so that no tick runs between steps.
    TestVelmar& Fresh()
    {
        v = std::make_unique<TestVelmar>();
        v->Timer.stop();
        return *v;
    }

    QTemporaryDir config;

private slots:
    void initTestCase()
    {
        QApplication::setApplicationName(QStringLiteral("Velmar 3.01"));
        // A settings file of our own, with the looks and options these cases were written for.
        QVERIFY(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        QFile ini(config.filePath(QStringLiteral("Velmar.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(
            "[Velmar]\nPlayMusic=0\nPlaySounds=0\nStartMusic=0\nShowHallOfFame=0\nUseTheme=0\nCoolMouse=0\n"
            "EnableHall=0\n");
    }
    void cleanup()
    {
        v.reset();
        TVelmar::ExecSeam = nullptr;
    }

    // ------------------------------------------------------------------ the form

    void menuTreeMatchesTheGameMenu()
    {
        TestVelmar& w = Fresh();
        QStringList rows;
        Walk(w.findChild<QMenuBar*>("MainMenu1")->actions(), "", rows);
        QCOMPARE(rows, Expected(kMainMenu));
        QCOMPARE(w.menuBar()->objectName(), QStringLiteral("MainMenu1"));

        QStringList editorRows;
        auto* editor = w.findChild<QMenuBar*>("EditorMenu");
        QVERIFY(editor != nullptr);
        QVERIFY(editor->isHidden());
        Walk(editor->actions(), "", editorRows);
        QCOMPARE(editorRows, Expected(kEditorMenu));
    }

    void choiceGroupsAreNotExclusive()
    {
        TestVelmar& w = Fresh();
        for (QAction* a : w.findChildren<QAction*>())
            QVERIFY2(a->actionGroup() == nullptr, qPrintable(a->objectName()));
    }

    void editionsDifferOnlyInTheSoundItem()
    {
        TestVelmar& w = Fresh();
        if (FullEdition()) {
            QVERIFY(w.findChild<QAction*>("Playsounds1") != nullptr);
        } else {
            QVERIFY(w.findChild<QAction*>("Playsounds1") == nullptr);
            // The Configuration submenu ends "Begin new game at startup", "Play music".
            const QList<QAction*> config = w.findChild<QMenu*>("Config")->actions();
            QCOMPARE(config.size(), 6);
            QCOMPARE(config[4]->objectName(), QStringLiteral("StartupGame"));
            QCOMPARE(config[5]->objectName(), QStringLiteral("Playmusic1"));
        }
    }

    void clickingAnItemLeavesItsMarkToTheHandler()
    {
        TestVelmar& w = Fresh();
        // A group's marked item stays marked: Qt's flip is undone before its handler marks it again.
        for (const char* name : {"Dragons1", "MahJongg1", "Traditional1"}) {
            QAction* a = w.findChild<QAction*>(name);
            const bool before = a->isChecked();
            a->trigger();
            QVERIFY2(a->isChecked() == before, name);
        }
    }

    void windowProperties()
    {
        TestVelmar& w = Fresh();
        QCOMPARE(w.windowTitle(), QStringLiteral("Velmar 3.01 "));
        QCOMPARE(w.objectName(), QStringLiteral("Velmar"));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QCOMPARE(w.size(), QSize(710, 570));

        QVERIFY(w.findChild<QWidget*>("EditorPanel")->isHidden());
        QVERIFY(w.findChild<QWidget*>("HofBox")->isHidden());
        QCOMPARE(w.findChild<QWidget*>("Game")->width(), 704);
        QCOMPARE(w.findChild<QWidget*>("Tools")->height(), 35);
        QCOMPARE(w.findChild<QWidget*>("LigneStatus")->height(), 26);
        for (const char* image :
             {"Buffer", "ImageFond", "Pai", "SmallBuf", "Hand1", "Hand2", "HandMask", "PaiBuffer", "SaveHof", "HofPic"})
            QVERIFY2(w.findChild<QLabel*>(image)->isHidden(), image);

        QCOMPARE(w.Timer.interval(), 10);
        QCOMPARE(w.Timer.timerType(), Qt::PreciseTimer);
    }

    void handPicturesReachThePainter()
    {
        TestVelmar& w = Fresh();
        QCOMPARE(w.Drawing.Hand1.Width(), 32);
        QCOMPARE(w.Drawing.Hand1.Image(),
                 w.findChild<QLabel*>("Hand1")->pixmap().toImage().convertToFormat(QImage::Format_RGB32));
        QVERIFY(w.Drawing.Hand1.Image() != w.Drawing.Hand2.Image());
    }

    void timerRunsFromCreation()
    {
        TestVelmar w;
        QVERIFY(w.Timer.isActive());
        // The ticks refresh the bar of the dealt game.
        QTRY_COMPARE(PanelText(w, 1), std::string("144"));
    }

    void toolbarButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        // The player's name is white until the pointer is over it.
        QTest::addColumn<QColor>("colour");
        const QColor navy(0, 0, 128), maroon(128, 0, 0);
        QTest::newRow("new") << "ExplorerButton1" << 8 << 25 << ""
                             << "" << 0 << QColor();
        QTest::newRow("undo") << "ExplorerButton2" << 40 << 49 << "Undo"
                              << "Arial" << 13 << navy;
        QTest::newRow("hint") << "ExplorerButton3" << 96 << 49 << "Hint"
                              << "Arial" << 13 << navy;
        QTest::newRow("shuffle") << "ShuffleButton" << 152 << 57 << "Shuffle"
                                 << "Arial" << 13 << navy;
        QTest::newRow("pause") << "PauseButton" << 216 << 65 << "Pause"
                               << "Arial" << 13 << navy;
        QTest::newRow("player") << "PlayerPanel" << 352 << 73 << "Player1"
                                << "Courier New" << 12 << QColor(Qt::white);
        QTest::newRow("help") << "HelpButton" << 432 << 49 << "Help"
                              << "Arial" << 13 << maroon;
        QTest::newRow("about") << "AboutButton" << 488 << 49 << "About"
                               << "Arial" << 13 << maroon;
        QTest::newRow("hall") << "HallFameButton" << 544 << 97 << "Hall of Fame"
                              << "Arial" << 13 << maroon;
        QTest::newRow("exit") << "ExitButton" << 648 << 41 << "Exit"
                              << "Arial" << 13 << maroon;
    }

    void toolbarButtons()
    {
        QFETCH(QString, name);
        QFETCH(int, left);
        QFETCH(int, width);
        QFETCH(QString, caption);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(QColor, colour);
        TestVelmar& w = Fresh();
        auto* b = w.findChild<QToolButton*>(name);
        QVERIFY(b != nullptr);
        QCOMPARE(b->parentWidget()->objectName(), QStringLiteral("Tools"));
        QCOMPARE(b->geometry(), QRect(left, 5, width, 25));
        QCOMPARE(b->text(), caption);
        QVERIFY(b->autoRaise());
        if (name == "ExplorerButton1") {
            QCOMPARE(b->toolTip(), QStringLiteral("New game"));
            QVERIFY(!b->icon().isNull());
        } else {
            QVERIFY(b->toolTip().isEmpty());
            QVERIFY(b->icon().isNull());
            b->ensurePolished();
            QCOMPARE(b->font().family(), family);
            QCOMPARE(b->font().pixelSize(), pixels);
            QVERIFY(b->font().bold());
            QCOMPARE(TextColour(b), colour);
        }
    }

    void toolbarOrderIsLeftToRight()
    {
        TestVelmar& w = Fresh();
        QStringList names;
        std::vector<QToolButton*> buttons;
        for (QObject* child : w.findChild<QWidget*>("Tools")->children())
            if (auto* b = qobject_cast<QToolButton*>(child)) buttons.push_back(b);
        std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        for (auto* b : buttons)
            names << b->objectName();
        QCOMPARE(names,
                 QStringList({"ExplorerButton1", "ExplorerButton2", "ExplorerButton3", "ShuffleButton", "PauseButton",
                              "PlayerPanel", "HelpButton", "AboutButton", "HallFameButton", "ExitButton"}));
        // The music player's strip lies over the toolbar between Pause and the player's name.
        QCOMPARE(w.findChild<QWidget*>("Media")->geometry(), QRect(288, 5, 57, 25));
    }

    void editorBarCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        const QColor maroon(128, 0, 0), teal(0, 128, 128), black(Qt::black);
        QTest::newRow("Level") << "Label2"
                               << "Level" << maroon;
        QTest::newRow("Tiles left") << "Label3"
                                    << "Tiles left" << maroon;
        QTest::newRow("Layout Name") << "Label1"
                                     << "Layout Name" << maroon;
        QTest::newRow("count") << "Label4"
                               << "144" << teal;
        QTest::newRow("name box") << "Edit1"
                                  << "External Layout" << teal;
        for (int k = 1; k <= 5; ++k)
            QTest::newRow(qPrintable(QStringLiteral("level %1").arg(k)))
                << QStringLiteral("Level%1").arg(k) << QString::number(k) << black;
    }

    void editorBarCaptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        TestVelmar& w = Fresh();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.findChild<QAction*>("Editlayout1")->trigger();
        // The count shows what is left to place: the whole board once it is emptied.
        w.findChild<QLabel*>("Label4")->setText(QStringLiteral("144"));
        auto* caption = w.findChild<QWidget*>(name);
        QVERIFY(caption != nullptr);
        QVERIFY(caption->isVisible());
        const QString shown = qobject_cast<QLabel*>(caption)      ? qobject_cast<QLabel*>(caption)->text()
                              : qobject_cast<QLineEdit*>(caption) ? qobject_cast<QLineEdit*>(caption)->text()
                                                                  : qobject_cast<QToolButton*>(caption)->text();
        QCOMPARE(shown, text);
        QCOMPARE(TextColour(caption), colour);
        QCOMPARE(caption->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(caption->font().pixelSize(), 15);
        QVERIFY(caption->font().bold());
        // As drawn: the strokes in the caption's colour, none in the other caption colour of the bar.
        QVERIFY2(PixelsOf(caption, colour) >= 4, qPrintable(QString::number(PixelsOf(caption, colour))));
        const QColor other = colour == QColor(0, 128, 128) ? QColor(128, 0, 0) : QColor(0, 128, 128);
        QCOMPARE(PixelsOf(caption, other), 0);
    }

    void captionColourUnderThePointer_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inEditor");
        QTest::addColumn<QColor>("colour");
        // Black or white until the pointer is over them, then the colour of their font.
        QTest::newRow("level button") << "Level3" << true << QColor(0, 128, 128);
        QTest::newRow("player's name") << "PlayerPanel" << false << QColor(0, 255, 255);
    }

    void captionColourUnderThePointer()
    {
        QFETCH(QString, name);
        QFETCH(bool, inEditor);
        QFETCH(QColor, colour);
        TestVelmar& w = Fresh();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (inEditor) w.findChild<QAction*>("Editlayout1")->trigger();
        auto* button = w.findChild<QToolButton*>(name);
        QCOMPARE(PixelsOf(button, colour), 0);
        QTest::mouseMove(button, button->rect().center());
        QTRY_VERIFY(button->underMouse());
        QTRY_VERIFY(PixelsOf(button, colour) >= 4);
    }

    void editorNameBoxHasNoLengthLimit()
    {
        TestVelmar& w = Fresh();
        auto* edit1 = w.findChild<QLineEdit*>("Edit1");
        const QString name(65536, QLatin1Char('n'));
        w.SetEditorName(name);
        QCOMPARE(w.EditorName().size(), name.size());
        // Typed text is not cut either.
        edit1->end(false);
        QTest::keyClicks(edit1, QStringLiteral("xyz"));
        QCOMPARE(w.EditorName(), name + QStringLiteral("xyz"));
    }

    void statusPanels()
    {
        TestVelmar& w = Fresh();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        struct Expect {
            const char* text;
            int width;
            bool centred;
            bool lowered;
        };
        const Expect expect[8] = {{"Tiles left", 70, true, false}, {nullptr, 45, true, true},
                                  {"Moves left", 80, true, false}, {nullptr, 35, true, true},
                                  {"Time", 50, true, false},       {nullptr, 50, true, true},
                                  {"Status", 55, true, false},     {nullptr, 50, false, true}};
        // Each panel starts where the widths before it end: no gap between them.
        int left = 0;
        for (int i = 0; i < 8; ++i) {
            auto* p = w.findChild<TStatusPanel*>(QStringLiteral("Panel%1").arg(i));
            QVERIFY(p != nullptr);
            if (expect[i].text != nullptr) QCOMPARE(p->text(), QString::fromLatin1(expect[i].text));
            QCOMPARE(p->x(), left);
            left += expect[i].width;
            if (i < 7)
                QCOMPARE(p->width(), expect[i].width);
            else
                QVERIFY(p->width() >= 50);
            QCOMPARE(bool(p->alignment() & Qt::AlignHCenter), expect[i].centred);
            QCOMPARE(p->frameShadow() == QFrame::Sunken && p->frameShape() == QFrame::Panel, expect[i].lowered);
            QCOMPARE(p->font().family(), QStringLiteral("Arial"));
            QCOMPARE(p->font().pixelSize(), 13);
            QVERIFY(p->font().bold());
            QCOMPARE(TextColour(p), QColor(Qt::black));
        }
        // The message panel reaches the right end of the bar.
        auto* last = w.findChild<TStatusPanel*>("Panel7");
        QCOMPARE(last->geometry().right(), w.findChild<QWidget*>("LigneStatus")->width() - 1);
    }

    // ------------------------------------------------------------------ the mouse

    void boardClickArithmetic_data()
    {
        QTest::addColumn<int>("gx");
        QTest::addColumn<int>("gy");
        QTest::addColumn<int>("large");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::newRow("board origin") << 36 << 25 << 1 << 0 << 0 << 0 << 0;
        QTest::newRow("left of and above the board") << 30 << 20 << 1 << -6 << -5 << 0 << 0;
        QTest::newRow("truncates toward zero") << 17 << 1 << 1 << -19 << -24 << 0 << 0;
        QTest::newRow("one column left") << 16 << 25 << 1 << -20 << 0 << -1 << 0;
        QTest::newRow("one row up") << 36 << 0 << 1 << 0 << -25 << 0 << -1;
        QTest::newRow("column 35") << 736 << 25 << 1 << 700 << 0 << 35 << 0;
        QTest::newRow("row 21") << 36 << 550 << 1 << 0 << 525 << 0 << 21;
        QTest::newRow("last column and row") << 735 << 549 << 1 << 699 << 524 << 34 << 20;
        QTest::newRow("small window has no offset") << 30 << 20 << 0 << 30 << 20 << 1 << 0;
    }

    void boardClickArithmetic()
    {
        QFETCH(int, gx);
        QFETCH(int, gy);
        QFETCH(int, large);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, column);
        QFETCH(int, row);
        const TBoardClick c = BoardClickAt(gx, gy, large);
        QCOMPARE(c.Point.X, x);
        QCOMPARE(c.Point.Y, y);
        QCOMPARE(c.Column, column);
        QCOMPARE(c.Row, row);
    }

    void clickSelectsThenRemovesAPair()
    {
        TestVelmar& w = Fresh();
        const auto [a, b] = FreePair(w);
        QVERIFY(a != 0);
        const QImage before = TileArea(w, a);
        ReleaseAt(w, SurfacePointOf(w, a));
        QCOMPARE(int(w.State.P1First), a);
        // The tile now shows the selection overlay on screen.
        QVERIFY(TileArea(w, a) != before);

        ReleaseAt(w, SurfacePointOf(w, b));
        QCOMPARE(int(w.State.TilesLeft), 142);
        QCOMPARE(int(w.State.P1First), 0);
        QVERIFY(!w.State.OnBoard(a));
        QVERIFY(!w.State.OnBoard(b));
        // Neither tile is drawn any more.
        QCOMPARE(SurfacePointOf(w, a), QPoint(-1000, -1000));
        QCOMPARE(SurfacePointOf(w, b), QPoint(-1000, -1000));
    }

    void middleButtonSelectsLikeTheLeft()
    {
        TestVelmar& w = Fresh();
        const int a = FreePair(w).first;
        ReleaseAt(w, SurfacePointOf(w, a), Qt::MiddleButton);
        QCOMPARE(int(w.State.P1First), a);
    }

    void clickUsesThePointerPositionNotTheEvents()
    {
        TestVelmar& w = Fresh();
        const auto [a, b] = FreePair(w);
        auto* game = w.findChild<TPaintBox*>("Game");
        QCursor::setPos(game->mapToGlobal(SurfacePointOf(w, a)));
        QTest::mouseRelease(game, Qt::LeftButton, Qt::NoModifier, SurfacePointOf(w, b));
        QCOMPARE(int(w.State.P1First), a);
    }

    void highlightFollowsThePointer()
    {
        TestVelmar& w = Fresh();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int a = FreePair(w).first;
        auto* game = w.findChild<TPaintBox*>("Game");
        const QPoint p = SurfacePointOf(w, a);
        // The move goes straight to the board: a simulated move would be routed by its screen position,
        // which another test's window may still cover.
        QCursor::setPos(game->mapToGlobal(p));
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(game->mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(game, &move);
        QCOMPARE(int(w.Drawing.HoverTile), a);
        QVERIFY(w.Drawing.RectShown);
    }

    void rightClickClearsSelectionsAndHint()
    {
        TestVelmar& w = Fresh();
        const auto [a, b] = FreePair(w);
        w.State.P1First = static_cast<std::uint8_t>(a);
        w.State.P2First = static_cast<std::uint8_t>(b);
        w.State.P1Second = w.State.P2Second = 7;
        w.State.HintTile1 = static_cast<std::uint8_t>(a);
        w.State.HintTile2 = static_cast<std::uint8_t>(b);
        w.FullRedraw();
        const QImage marked = w.Drawing.Game.Image().copy();
        ReleaseAt(w, SurfacePointOf(w, a), Qt::RightButton);
        QCOMPARE(int(w.State.P1First), 0);
        QCOMPARE(int(w.State.P1Second), 0);
        QCOMPARE(int(w.State.P2First), 0);
        QCOMPARE(int(w.State.P2Second), 0);
        QCOMPARE(int(w.State.HintTile1), 0);
        QCOMPARE(int(w.State.HintTile2), 0);
        QCOMPARE(int(w.State.TilesLeft), 144);
        // The board was repainted without the marks.
        QVERIFY(w.Drawing.Game.Image() != marked);
    }

    void clicksRefusedOutsideARunningSolitaire_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("stopped") << 0;
        QTest::newRow("paused") << 1;
        QTest::newRow("over") << 2;
        QTest::newRow("two players") << 3;
    }

    void clicksRefusedOutsideARunningSolitaire()
    {
        QFETCH(int, state);
        TestVelmar& w = Fresh();
        const auto [a, b] = FreePair(w);
        const QPoint at = SurfacePointOf(w, a);
        w.State.HintTile1 = static_cast<std::uint8_t>(b);
        switch (state) {
        case 0: w.State.Stopped = true; break;
        case 1: w.State.Paused = true; break;
        case 2: w.State.BoardCleared = true; break;
        case 3: w.State.TwoPlayerMode = true; break;
        }
        const QImage screen = w.Drawing.Game.Image().copy();
        ReleaseAt(w, at, Qt::LeftButton);
        ReleaseAt(w, at, Qt::RightButton);
        QCOMPARE(int(w.State.P1First), 0);
        QCOMPARE(int(w.State.HintTile1), b);
        QCOMPARE(w.Drawing.Game.Image(), screen);
    }

    void lastPairEndsTheGame()
    {
        TestVelmar& w = Fresh();
        // The result box is answered at once.
        int boxes = 0;
        TVelmar::ExecSeam = [&boxes](QDialog&) { return ++boxes, int(QDialog::Accepted); };
        SetBoard(w, {{1, 5, 5, 1}, {2, 15, 5, 1}});
        ReleaseAt(w, SurfacePointOf(w, 1));
        ReleaseAt(w, SurfacePointOf(w, 2));
        QCOMPARE(int(w.State.TilesLeft), 0);
        w.State.Temps();
        QVERIFY(w.State.BoardCleared);
        QVERIFY(w.State.EndHandled);
        QVERIFY(w.State.Stopped);
        QCOMPARE(PanelText(w, 1), std::string("0"));
        // Stopped: the next clicks and ticks change nothing.
        w.State.Temps();
        QCOMPARE(PanelText(w, 1), std::string("0"));
        QCOMPARE(boxes, 1);
    }

    void newGameCommandsDeal()
    {
        TestVelmar& w = Fresh();
        w.findChild<QAction*>("NewArcadeMahjonggGame1")->trigger();
        QVERIFY(w.State.RiversMode && !w.State.TwoPlayerMode && !w.State.Stopped);
        QCOMPARE(int(w.State.TilesLeft), 84);
        // The toolbar's new game repeats the mode.
        w.State.Stop();
        w.findChild<QToolButton*>("ExplorerButton1")->click();
        QVERIFY(w.State.RiversMode && !w.State.Stopped);
        QCOMPARE(int(w.State.TilesLeft), 84);
        w.findChild<QAction*>("New2playergame1")->trigger();
        QVERIFY(!w.State.RiversMode && w.State.TwoPlayerMode);
        QCOMPARE(int(w.State.TilesLeft), 144);
        w.findChild<QAction*>("New1")->trigger();
        QVERIFY(!w.State.RiversMode && !w.State.TwoPlayerMode);
        QCOMPARE(PanelText(w, 7), std::string("Welcome to Velmar 3.01"));
    }

    void pauseFromMenuAndToolbar()
    {
        TestVelmar& w = Fresh();
        auto* pause = w.findChild<QAction*>("Pause1");
        auto* button = w.findChild<QToolButton*>("PauseButton");
        pause->trigger();
        QVERIFY(w.State.Paused);
        QCOMPARE(pause->text(), QStringLiteral("&Continue"));
        QCOMPARE(button->text(), QStringLiteral("Play"));
        QCOMPARE(PanelText(w, 7), std::string("Pause ON."));
        button->click();
        QVERIFY(!w.State.Paused);
        QCOMPARE(pause->text(), QStringLiteral("&Pause"));
        QCOMPARE(button->text(), QStringLiteral("Pause"));
        QCOMPARE(PanelText(w, 7), std::string("Pause OFF."));
    }

    void exitClosesTheWindow()
    {
        TestVelmar& w = Fresh();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Timer.start();
        w.findChild<QAction*>("Exit1")->trigger();
        QVERIFY(!w.isVisible());
        QVERIFY(!w.Timer.isActive());
        // The toolbar's Exit and the close box take the same road.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Timer.start();
        w.findChild<QToolButton*>("ExitButton")->click();
        QVERIFY(!w.isVisible());
        QVERIFY(!w.Timer.isActive());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Timer.start();
        w.close();
        QVERIFY(!w.isVisible());
        QVERIFY(!w.Timer.isActive());
    }

    // The clock ticks while it runs, and never again once the window has closed, whoever starts it.
    void theClockTicksUntilTheClose()
    {
        TestVelmar& w = Fresh();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Timer.start();
        QTRY_VERIFY(w.WriteScores > 3);
        w.Timer.stop();
        QTest::qWait(30);
        const int stopped = w.WriteScores;
        QTest::qWait(50);
        QCOMPARE(w.WriteScores, stopped);
        w.close();
        w.Timer.start();
        QVERIFY(w.Timer.isActive());
        QTest::qWait(50);
        QCOMPARE(w.WriteScores, stopped);
    }

    // ------------------------------------------------------------------ the status bar

    void timeText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "00:00";
        QTest::newRow("65") << 65 << "01:05";
        QTest::newRow("3599") << 3599 << "59:59";
        QTest::newRow("5999") << 5999 << "99:59";
        QTest::newRow("6000") << 6000 << "00:00";
        QTest::newRow("6125") << 6125 << "02:05";
    }

    void timeText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        const TTimeText t = TimeText(seconds);
        QCOMPARE(QString::fromLatin1(t.View().data(), 5), text);
    }

    void writeScorePanels_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("tiles");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("message");
        // 125 s of play and 40 s of malus show as 02:45.
        QTest::newRow("running") << "running"
                                 << "144"
                                 << "#"
                                 << "02:45"
                                 << "Welcome to Velmar 3.01";
        QTest::newRow("editor") << "editor"
                                << "--"
                                << "--"
                                << ""
                                << "";
        QTest::newRow("paused") << "paused"
                                << "144"
                                << "#"
                                << "---"
                                << "Welcome to Velmar 3.01";
        QTest::newRow("time hidden") << "time off"
                                     << "144"
                                     << "#"
                                     << "---"
                                     << "Welcome to Velmar 3.01";
        QTest::newRow("moves hidden") << "moves off"
                                      << "144"
                                      << "--"
                                      << "02:45"
                                      << "Welcome to Velmar 3.01";
    }

    void writeScorePanels()
    {
        QFETCH(QString, state);
        QFETCH(QString, tiles);
        QFETCH(QString, moves);
        QFETCH(QString, time);
        QFETCH(QString, message);
        TestVelmar& w = Fresh();
        w.State.PlaySeconds = 125;
        w.State.Malus = 40;
        if (state == "editor") w.State.EditorMode = true;
        if (state == "paused") w.State.Paused = true;
        if (state == "time off") w.findChild<QAction*>("ShowTime")->setChecked(false);
        if (state == "moves off") w.findChild<QAction*>("Moves")->setChecked(false);
        w.WriteScore();
        QCOMPARE(QString::fromStdString(PanelText(w, 1)), tiles);
        QCOMPARE(QString::fromStdString(PanelText(w, 3)), moves == "#" ? QString::number(w.State.MovesLeft) : moves);
        QCOMPARE(QString::fromStdString(PanelText(w, 5)), time);
        QCOMPARE(QString::fromStdString(PanelText(w, 7)), message);
        // The fixed captions stay.
        QCOMPARE(QString::fromStdString(PanelText(w, 0)), QStringLiteral("Tiles left"));
    }

    void noMoreMovesBlinks()
    {
        TestVelmar& w = Fresh();
        // Two free tiles of different groups: no move.
        SetBoard(w, {{1, 5, 5, 1}, {5, 15, 5, 1}});
        w.Now = 42'000'200;
        w.WriteScore();
        QCOMPARE(PanelText(w, 3), std::string("0"));
        QCOMPARE(PanelText(w, 7), std::string("SORRY, NO MORE MOVES !!"));
        w.Now = 42'000'500;
        w.WriteScore();
        QCOMPARE(PanelText(w, 7), std::string("SORRY, NO MORE MOVES !!"));
        w.Now = 42'000'501;
        w.WriteScore();
        QCOMPARE(PanelText(w, 7), std::string(""));
        // A Rivers game without moves says nothing.
        w.ShowMessage("kept");
        w.State.RiversMode = true;
        w.Now = 42'001'100;
        w.WriteScore();
        QCOMPARE(PanelText(w, 7), std::string("kept"));
    }

    void twoPlayerNoMoveNoticeShufflesTheBoard()
    {
        TestVelmar& w = Fresh();
        w.Seed = 12345;
        w.Timer.start();
        // Each free tile hides its partner below it.
        SetBoard(w, {{1, 10, 10, 2}, {2, 10, 10, 1}, {5, 14, 10, 2}, {6, 14, 10, 1}});
        w.State.TwoPlayerMode = true;
        w.State.P1First = 1;
        bool timerOffDuringNotice = false;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::Information;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            timerOffDuringNotice = !w.Timer.isActive();
            QTest::keyClick(box, Qt::Key_Return);
        });
        w.WriteScore();
        QCOMPARE(title, QStringLiteral("Velmar 3.01"));
        QCOMPARE(text, QStringLiteral("No more moves ! Press Return to shuffle automatically."));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QVERIFY(timerOffDuringNotice);
        QVERIFY(w.Timer.isActive());
        // The shuffle ran: selections cleared, and it found a move for these four tiles.
        QCOMPARE(int(w.State.P1First), 0);
        QVERIFY(w.State.MovesLeft > 0);
        QCOMPARE(PanelText(w, 7), std::string("Tiles shuffled."));
        QCOMPARE(PanelText(w, 3), std::to_string(w.State.MovesLeft));
    }

    void twoPlayerNoticeOfAStackedPairShowsOnce()
    {
        // The real boxes, answered with Return as a player would, while the clock runs.
        int notices = 0;
        int mostOpen = 0;
        QTimer player;
        player.setInterval(5);
        connect(&player, &QTimer::timeout, [&] {
            mostOpen = std::max(mostOpen, OpenBoxes());
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || box->property("answered").toBool()) return;
            box->setProperty("answered", true);
            if (box->text() == QStringLiteral("No more moves ! Press Return to shuffle automatically.")) ++notices;
            QTest::keyClick(box, Qt::Key_Return);
        });
        TestVelmar& w = Fresh();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // One group's last two tiles, one on the other: no shuffle can open them.
        const auto dealStackedPair = [&w] {
            w.findChild<QAction*>("New2playergame1")->trigger();
            SetBoard(w, {{1, 10, 10, 2}, {2, 10, 10, 1}});
            w.SlowProcessings = 3;
        };
        dealStackedPair();
        player.start();
        w.Timer.start();
        QTRY_COMPARE(notices, 1);
        QTest::qWait(400);
        QCOMPARE(notices, 1);
        QCOMPARE(mostOpen, 1);
        QCOMPARE(w.DeepestWriteScore, 1);
        QVERIFY(w.Timer.isActive());
        QCOMPARE(int(w.State.TilesLeft), 2);
        // The bar goes on blinking its message instead.
        QTRY_COMPARE(PanelText(w, 7), std::string("SORRY, NO MORE MOVES !!"));

        // A new deal of such a position shows it once more.
        w.Timer.stop();
        dealStackedPair();
        w.Timer.start();
        QTRY_COMPARE(notices, 2);
        QTest::qWait(400);
        QCOMPARE(notices, 2);
        QCOMPARE(w.DeepestWriteScore, 1);
    }

    void aCloseDuringTheNoticeEndsTheTick()
    {
        TestVelmar& w = Fresh();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.findChild<QAction*>("New2playergame1")->trigger();
        SetBoard(w, {{1, 10, 10, 2}, {2, 10, 10, 1}});
        w.State.P1First = 1;
        // The window is closed while the notice is up (a log-out, a signal).
        TVelmar::ExecSeam = [&w](QDialog&) { return w.close(), int(QDialog::Accepted); };
        w.Timer.start();
        w.WriteScore();
        QVERIFY(!w.isVisible());
        QVERIFY(!w.Timer.isActive());
        // No shuffle ran on the closed window.
        QCOMPARE(int(w.State.P1First), 1);
    }

    void aTickAllocatesNothing()
    {
        TestVelmar& w = Fresh();
        w.Now = 5'000'000;
        w.State.StartTick = w.Now - 65'400;
        w.State.Temps();
        QCOMPARE(PanelText(w, 5), std::string("01:05"));
        const long before = allocations;
        for (int i = 0; i < 100; ++i)
            w.State.Temps();
        QCOMPARE(allocations - before, 0L);

        // Nor does the blinking message while it shows the same phase.
        SetBoard(w, {{1, 5, 5, 1}, {5, 15, 5, 1}});
        w.State.Temps();
        const long blinking = allocations;
        for (int i = 0; i < 100; ++i)
            w.State.Temps();
        QCOMPARE(allocations - blinking, 0L);
        QCOMPARE(PanelText(w, 7), std::string("SORRY, NO MORE MOVES !!"));
    }

    void panelRepaintsOnlyOnChange()
    {
        TestVelmar& w = Fresh();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* p = w.findChild<TStatusPanel*>("Panel5");
        p->Write("12:34");
        QTRY_VERIFY(p->PaintCount() > 0);
        QTest::qWait(50);
        const int painted = p->PaintCount();
        p->Write("12:34");
        QTest::qWait(50);
        QCOMPARE(p->PaintCount(), painted);
        p->Write("12:35");
        QTRY_VERIFY(p->PaintCount() > painted);
    }

    // A new text repaints its panel and lays out nothing: the clock's every second, the blinking
    // notice's twice, would otherwise have the whole window laid out again.
    void aNewPanelTextLaysOutNothing()
    {
        TestVelmar& w = Fresh();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(50);
        struct LayoutCount : QObject {
            int n = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                n += e->type() == QEvent::LayoutRequest;
                return false;
            }
        } layouts;
        for (const char* name : {"LigneStatus", "centralwidget"})
            w.findChild<QWidget*>(name)->installEventFilter(&layouts);
        w.installEventFilter(&layouts);
        const char* texts[] = {"12:34", "SORRY, NO MORE MOVES !!", "a much longer text than any panel holds"};
        for (const char* text : texts)
            for (int i : {1, 3, 5, 7}) {
                auto* p = w.findChild<TStatusPanel*>(QStringLiteral("Panel%1").arg(i));
                const int painted = p->PaintCount();
                p->Write(text);
                QTRY_VERIFY(p->PaintCount() > painted);
                QCOMPARE(p->text(), QString::fromLatin1(text));
            }
        QCOMPARE(layouts.n, 0);
    }

    // The message panel keeps reaching the bar's right end when the window's width changes.
    void messagePanelFollowsTheWindowsWidth()
    {
        TestVelmar& w = Fresh();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* bar = w.findChild<QWidget*>("LigneStatus");
        auto* last = w.findChild<TStatusPanel*>("Panel7");
        for (const int width : {910, 710, 800}) {
            w.ShowSidePanel(width > 710, width);
            QTRY_COMPARE(w.frameGeometry().width(), width);
            QTRY_COMPARE(bar->width(), w.width());
            QTRY_COMPARE(last->geometry().right(), bar->width() - 1);
            QCOMPARE(last->x(), 385);
            QCOMPARE(last->height(), 24);
        }
    }

    void ticksLeaveUnchangedPanelsAlone()
    {
        TestVelmar& w = Fresh();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Timer.start();
        QTRY_COMPARE(PanelText(w, 1), std::string("144"));
        QTest::qWait(50);
        auto* tiles = w.findChild<TStatusPanel*>("Panel1");
        auto* moves = w.findChild<TStatusPanel*>("Panel3");
        const int tilesPainted = tiles->PaintCount();
        const int movesPainted = moves->PaintCount();
        QTest::qWait(300);  // some 30 ticks
        QCOMPARE(tiles->PaintCount(), tilesPainted);
        QCOMPARE(moves->PaintCount(), movesPainted);
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
