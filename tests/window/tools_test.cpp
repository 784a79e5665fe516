// The main window's options, highlight and keyboard menus, two-player keys, layout choice, layout
// editor and files, music items and small windows, driven through the real window. Linked once per
// edition; the linked sound effects tell which.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>

#include "BoardProbe.h"
#include "board/Layouts.h"
#include "window/PaintBox.h"
#include "window/StatusPanel.h"
#include "window/TVelmar.h"

namespace {

// What the window's own modal boxes and open dialog showed, and how the test answers them.
struct Dialogs {
    QStringList Seen;
    // The file the open dialog answers with; empty: the dialog is cancelled.
    QString FileAnswer;
};

QAction* Item(TVelmar& v, const char* name) { return v.findChild<QAction*>(QLatin1String(name)); }

bool Checked(TVelmar& v, const char* name) { return Item(v, name)->isChecked(); }

// The marks of a group of items, as a string of 0 and 1 in the order given.
QString Marks(TVelmar& v, std::initializer_list<const char*> names)
{
    QString s;
    for (const char* n : names)
        s += Checked(v, n) ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Runs `run`; the first modal window that opens meanwhile is handed to `answer`, then closed. The
// class name of that window, empty when none opened, so a missing window fails and none hangs.
QString AnswerModal(const std::function<void()>& run, const std::function<void(QWidget*)>& answer = {})
{
    QString seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !seen.isEmpty()) return;
        seen = QString::fromLatin1(modal->metaObject()->className());
        if (answer) answer(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->accept();
        else
            modal->close();
    });
    poll.start();
    run();
    return seen;
}

// The board's anchors as a layout grid.
TLayoutGrid BoardGrid(const TVelmar& v)
{
    TLayoutGrid grid{};
    for (int t = 1; t <= kTileCount; ++t) {
        const TCellPos p = v.State.TilePos[t];
        if (p.X != 0) grid[LayoutIndex(p.X, p.Y, p.Z)] = 1;
    }
    return grid;
}

// A point of the board surface whose editor click edits cell c.
QPoint EditPointOf(const TVelmar& v, TCellPos c)
{
    for (int i = 0; i < kPickColumns; ++i)
        for (int j = 0; j < kPickRows; ++j) {
            const TCellPos e = v.Drawing.EditMap[i][j];
            if (e.X == c.X && e.Y == c.Y && e.Z == c.Z) return BlockPoint(v, i, j);
        }
    return QPoint(-1000, -1000);
}

// In the editor with level 1 shown: a right click on the first tile of level 1 that shows. Its cell,
// or no cell when none shows.
TCellPos RemoveALevel1Tile(TVelmar& v)
{
    for (int n = 1; n <= kTileCount; ++n) {
        const TCellPos cell = v.State.TilePos[n];
        if (cell.Z != 1 || SurfacePointOf(v, n).x() < 0) continue;
        ReleaseAt(v, SurfacePointOf(v, n), Qt::RightButton);
        return cell;
    }
    return TCellPos{};
}

// One key struck between two clock ticks, then the tick that reads it.
void Strike(TVelmar& v, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(&v, static_cast<Qt::Key>(key), modifiers);
    v.State.Temps();
}

// Walks player 1's cursor (Qwerty keys) to column x, row y, one key per tick; a cursor that does
// not follow its keys stops the walk after a board's width.
void WalkPlayer1(TVelmar& v, int x, int y)
{
    for (int step = 0; step < kColumns && v.State.CursorX[1] != x; ++step)
        Strike(v, v.State.CursorX[1] < x ? Qt::Key_D : Qt::Key_A);
    for (int step = 0; step < kColumns && v.State.CursorY[1] != y; ++step)
        Strike(v, v.State.CursorY[1] < y ? Qt::Key_X : Qt::Key_W);
}

}  // namespace

class ToolsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TVelmar> v;
    Dialogs dialogs;
    QTemporaryDir config;
    QTemporaryDir work;

    // A window as the player gets it, with the clock held so that no tick runs between steps.
    TVelmar& Fresh()
    {
        v = std::make_unique<TVelmar>();
        v->Timer.stop();
        return *v;
    }

    // A window shown and active, for what needs the keyboard's shortcuts.
    TVelmar& Shown()
    {
        TVelmar& w = Fresh();
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w)) qWarning("window not active");
        w.Timer.stop();
        return w;
    }

private slots:
    void initTestCase()
    {
        QApplication::setApplicationName(QStringLiteral("Velmar 3.01"));
        QVERIFY(config.isValid());
        QVERIFY(work.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        QFile ini(config.filePath(QStringLiteral("Velmar.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Music on but not started, sounds on, the layout notice shown, Qwerty keys.
        ini.write(
            "[Velmar]\nPlayMusic=1\nPlaySounds=1\nStartMusic=0\nShowHallOfFame=0\nUseTheme=0\nCoolMouse=0\n"
            "EnableHall=0\nNeverWarn=0\nStartDirectly=1\nKeyboardLayout=0\nHighlight=1\n");
        ini.close();
        TVelmar::ExecSeam = [this](QDialog& d) -> int {
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                dialogs.Seen << box->windowTitle() + QLatin1Char('|') + box->text();
                return QMessageBox::Ok;
            }
            if (auto* files = qobject_cast<QFileDialog*>(&d)) {
                dialogs.Seen << QStringLiteral("open|") + files->nameFilters().join(QLatin1Char(';'));
                if (dialogs.FileAnswer.isEmpty()) return QDialog::Rejected;
                files->selectFile(dialogs.FileAnswer);
                return QDialog::Accepted;
            }
            dialogs.Seen << QString::fromLatin1(d.metaObject()->className());
            return QDialog::Rejected;
        };
    }
    void init() { dialogs = Dialogs{}; }
    void cleanup()
    {
        v.reset();
        // Whatever a case wrote back must not decide the next one's start.
        QFile ini(config.filePath(QStringLiteral("Velmar.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(
            "[Velmar]\nPlayMusic=1\nPlaySounds=1\nStartMusic=0\nShowHallOfFame=0\nUseTheme=0\nCoolMouse=0\n"
            "EnableHall=0\nNeverWarn=0\nStartDirectly=1\nKeyboardLayout=0\nHighlight=1\n");
    }
    void cleanupTestCase() { TVelmar::ExecSeam = nullptr; }

    // ------------------------------------------------------------------ option toggles

    void plainTogglesInvertTheirMark_data()
    {
        QTest::addColumn<QString>("item");
        for (const char* name :
             {"EnableHall", "Res800", "StartupGame", "ShowTime", "StartMusic", "WarnMe", "CoolMouse"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void plainTogglesInvertTheirMark()
    {
        QFETCH(QString, item);
        TVelmar& w = Fresh();
        QAction* a = w.findChild<QAction*>(item);
        QVERIFY(a);
        const bool before = a->isChecked();
        a->trigger();
        QCOMPARE(a->isChecked(), !before);
        a->trigger();
        QCOMPARE(a->isChecked(), before);
        QVERIFY(dialogs.Seen.isEmpty());
    }

    void warnMeIsMirroredInNeverWarn()
    {
        TVelmar& w = Fresh();
        QVERIFY(!w.Options->NeverWarn());
        Item(w, "WarnMe")->trigger();
        QVERIFY(Checked(w, "WarnMe"));
        QVERIFY(w.Options->NeverWarn());
        QVERIFY(w.WarnMeChecked());
        Item(w, "WarnMe")->trigger();
        QVERIFY(!w.Options->NeverWarn());
    }

    void coolMouseSwitchesTheCursor()
    {
        TVelmar& w = Fresh();
        QVERIFY(!Checked(w, "CoolMouse"));
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
        Item(w, "CoolMouse")->trigger();
        QCOMPARE(w.cursor().shape(), Qt::BitmapCursor);
        // The board has no cursor of its own: the window's shows over it.
        auto* game = w.findChild<QWidget*>(QStringLiteral("Game"));
        QVERIFY(!game->testAttribute(Qt::WA_SetCursor));
        QCOMPARE(game->cursor().shape(), Qt::BitmapCursor);
        Item(w, "CoolMouse")->trigger();
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    }

    void showTimeOffShowsDashes()
    {
        TVelmar& w = Fresh();
        w.WriteScore();
        QVERIFY(PanelText(w, 5) != "---");
        Item(w, "ShowTime")->trigger();
        w.WriteScore();
        QCOMPARE(PanelText(w, 5), std::string("---"));
    }

    void movesToggleShowsDashesAtOnce()
    {
        TVelmar& w = Fresh();
        w.WriteScore();
        const std::string count = std::to_string(w.State.MovesLeft);
        QCOMPARE(PanelText(w, 3), count);
        Item(w, "Moves")->trigger();
        QVERIFY(!Checked(w, "Moves"));
        QCOMPARE(PanelText(w, 3), std::string("--"));
        w.WriteScore();
        QCOMPARE(PanelText(w, 3), std::string("--"));
        // Switched on again: "--" until the next refresh, then the count.
        Item(w, "Moves")->trigger();
        QCOMPARE(PanelText(w, 3), std::string("--"));
        w.WriteScore();
        QCOMPARE(PanelText(w, 3), count);
    }

    void fileNameTypedAndReturnLeaveNoPopupBehind()
    {
        // The real dialog: a name typed into it brings up the completer's list, Return accepts.
        TVelmar& w = Shown();
        const auto seam = TVelmar::ExecSeam;
        TVelmar::ExecSeam = [](QDialog& d) -> int {
            auto* files = qobject_cast<QFileDialog*>(&d);
            if (!files) return QDialog::Rejected;
            files->setDirectory(QCoreApplication::applicationDirPath());
            QTimer::singleShot(0, files, [files] {
                auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (!edit) return files->reject();
                QTest::keyClicks(edit, QStringLiteral("oriental.bm"));
                (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 3000);
                QWidget* popup = QApplication::activePopupWidget();
                QTest::keyClick(popup ? popup : edit, Qt::Key_P);
                QTest::qWait(200);
                popup = QApplication::activePopupWidget();
                QTest::keyClick(popup ? popup : edit, Qt::Key_Return);
            });
            return d.exec();
        };
        Item(w, "LoadTheme")->trigger();
        TVelmar::ExecSeam = seam;
        QTest::qWait(300);
        QCOMPARE(w.Options->LastLoadedTheme, w.ProgramFolder + "oriental.bmp");
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY2(!(top->isVisible() && top->windowType() == Qt::Popup), top->metaObject()->className());
    }

    void toolbarToggleHidesBarAndPlayerAndKeepsTheBoard()
    {
        TVelmar& w = Shown();
        auto* tools = w.findChild<QWidget*>(QStringLiteral("Tools"));
        auto* media = w.findChild<QWidget*>(QStringLiteral("Media"));
        auto* game = w.findChild<QWidget*>(QStringLiteral("Game"));
        QCOMPARE(w.frameGeometry().height(), 570);
        const QSize board = game->size();
        Item(w, "Toolbar1")->trigger();
        QVERIFY(!Checked(w, "Toolbar1"));
        QCOMPARE(PanelText(w, 7), std::string("Toolbar hidden."));
        QVERIFY(tools->isHidden());
        QVERIFY(media->isHidden());
        QCOMPARE(w.frameGeometry().height(), 535);
        QCOMPARE(w.frameGeometry().width(), 710);
        QCoreApplication::processEvents();
        QCOMPARE(game->size(), board);
        // Ctrl+T brings it back.
        QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(Checked(w, "Toolbar1"));
        QCOMPARE(PanelText(w, 7), std::string("Toolbar shown."));
        QVERIFY(!tools->isHidden());
        QVERIFY(!media->isHidden());
        QCOMPARE(w.frameGeometry().height(), 570);
    }

    // ------------------------------------------------------------------ highlight menu

    void highlightItemsChooseTheModeAndKeepOneMark_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("marks");
        QTest::newRow("None") << "Highlight1" << 0 << "100";
        QTest::newRow("Rectangle") << "Highlight2" << 1 << "010";
        QTest::newRow("Color") << "Highlight3" << 2 << "001";
    }
    void highlightItemsChooseTheModeAndKeepOneMark()
    {
        QFETCH(QString, item);
        QFETCH(int, mode);
        QFETCH(QString, marks);
        TVelmar& w = Fresh();
        // From each other mode, so that every handler's clean-up runs.
        for (const char* from : {"Highlight1", "Highlight2", "Highlight3"}) {
            Item(w, from)->trigger();
            w.findChild<QAction*>(item)->trigger();
            QCOMPARE(w.Drawing.HighlightMode, mode);
            QCOMPARE(Marks(w, {"Highlight1", "Highlight2", "Highlight3"}), marks);
        }
    }

    void colorToRectangleTakesTheColourMarkOff()
    {
        TVelmar& w = Fresh();
        Item(w, "Highlight3")->trigger();
        w.Drawing.ColoredTile = 5;
        Item(w, "Highlight2")->trigger();
        QCOMPARE(int(w.Drawing.ColoredTile), 0);
        QVERIFY(!w.Drawing.RectShown);
    }

    // ------------------------------------------------------------------ keyboard type

    void keyboardTypeFillsTheKeyMap()
    {
        TVelmar& w = Fresh();
        QVERIFY(w.State.KeyMap == QwertyKeys);
        QCOMPARE(Marks(w, {"Qwerty", "Azerty"}), QStringLiteral("10"));
        Item(w, "Azerty")->trigger();
        QVERIFY(w.State.KeyMap == AzertyKeys);
        QCOMPARE(w.Options->KeyboardLayout, 1);
        QCOMPARE(Marks(w, {"Qwerty", "Azerty"}), QStringLiteral("01"));
        Item(w, "Qwerty")->trigger();
        QVERIFY(w.State.KeyMap == QwertyKeys);
        QCOMPARE(w.Options->KeyboardLayout, 0);
        QCOMPARE(Marks(w, {"Qwerty", "Azerty"}), QStringLiteral("10"));
    }

    // ------------------------------------------------------------------ two-player keys

    void twoPlayerGameByKeys()
    {
        TVelmar& w = Shown();
        Item(w, "New2playergame1")->trigger();
        QVERIFY(w.State.TwoPlayerMode);
        QCOMPARE(PanelText(w, 7), std::string("Player 1 : 0 / Player 2 : 0"));
        const auto [a, b] = FreePair(w);
        QVERIFY(a != 0);
        const TCellPos pa = w.State.TilePos[a];
        const TCellPos pb = w.State.TilePos[b];

        // Player 2 on the keypad: one step right, one down.
        Strike(w, Qt::Key_6, Qt::KeypadModifier);
        Strike(w, Qt::Key_2, Qt::KeypadModifier);
        QCOMPARE(w.State.CursorX[2], 13);
        QCOMPARE(w.State.CursorY[2], 13);

        WalkPlayer1(w, pa.X, pa.Y);
        QCOMPARE(w.State.CursorX[1], pa.X);
        QCOMPARE(w.State.CursorZ[1], pa.Z);
        Strike(w, Qt::Key_S);
        QCOMPARE(int(w.State.P1First), a);
        // Nor does the right button clear the selection.
        ReleaseAt(w, SurfacePointOf(w, b), Qt::RightButton);
        QCOMPARE(int(w.State.P1First), a);
        WalkPlayer1(w, pb.X, pb.Y);
        QCOMPARE(w.State.CursorZ[1], pb.Z);
        Strike(w, Qt::Key_S);
        QCOMPARE(int(w.State.TilesLeft), 142);
        QCOMPARE(w.State.PlayerScore[1], 100);
        QCOMPARE(w.State.PlayerScore[2], 0);
        QCOMPARE(int(w.State.Board.At(pa)), 0);
        QCOMPARE(int(w.State.Board.At(pb)), 0);
        QCOMPARE(PanelText(w, 7), std::string("Player 1 : 100 / Player 2 : 0"));
        // The mouse does nothing in this mode.
        w.State.IsItFree();
        const int t = w.State.FreeList[1];
        ReleaseAt(w, SurfacePointOf(w, t));
        QCOMPARE(int(w.State.P1First), 0);
        QCOMPARE(int(w.State.P2First), 0);
        QCOMPARE(int(w.State.TilesLeft), 142);
    }

    void azertyKeysMovePlayer1()
    {
        TVelmar& w = Fresh();
        Item(w, "New2playergame1")->trigger();
        Item(w, "Azerty")->trigger();
        // Qwerty's left key is no key of the Azerty map.
        Strike(w, Qt::Key_A);
        QCOMPARE(w.State.CursorX[1], 10);
        Strike(w, Qt::Key_Q);
        QCOMPARE(w.State.CursorX[1], 9);
        Strike(w, Qt::Key_Z);
        QCOMPARE(w.State.CursorY[1], 9);
        Strike(w, Qt::Key_W);
        QCOMPARE(w.State.CursorY[1], 10);
    }

    void keysAreForgottenWhenTheWindowLosesTheKeyboard()
    {
        TVelmar& w = Fresh();
        QTest::keyPress(&w, Qt::Key_D);
        QVERIFY(w.Keys.IsDown('D'));
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(&w, &deactivate);
        QVERIFY(!w.Keys.IsDown('D'));
        QVERIFY(!w.Keys.Query('D'));
        QTest::keyRelease(&w, Qt::Key_D);
    }

    void aKeyComesUpWhereverTheKeyboardIs()
    {
        TVelmar& w = Shown();
        Item(w, "New2playergame1")->trigger();
        auto* play = w.findChild<QMenu*>(QStringLiteral("Play1"));
        const auto openPlayMenu = [&] {
            play->popup(w.mapToGlobal(QPoint(40, 30)));
            QTRY_VERIFY(QApplication::activePopupWidget() == play);
        };
        const auto closePlayMenu = [&] {
            QTest::keyClick(play, Qt::Key_Escape);
            QTRY_VERIFY(!play->isVisible());
        };
        // Held over the board, released over the open menu.
        QTest::keyPress(&w, Qt::Key_X);
        w.State.Temps();
        QCOMPARE(int(w.State.KeyState[ksP1Down]), 1);
        openPlayMenu();
        QTest::keyRelease(play, Qt::Key_X);
        closePlayMenu();
        w.State.Temps();
        QCOMPARE(int(w.State.KeyState[ksP1Down]), 0);
        const int row = w.State.CursorY[1];
        w.State.Temps();
        QCOMPARE(w.State.CursorY[1], row);

        // A key whose release the program never hears is up once the menu has the keyboard.
        QTest::keyPress(&w, Qt::Key_D);
        w.State.Temps();
        openPlayMenu();
        QVERIFY(!w.Keys.IsDown('D'));
        closePlayMenu();
        w.State.Temps();
        QCOMPARE(int(w.State.KeyState[ksP1Right]), 0);
        QTest::keyRelease(&w, Qt::Key_D);
    }

    // A release counts wherever it goes, however many keys are held and however often a key has
    // come up before; a press only at the main window.
    void aHeldKeyComesUpWhateverHearsItsRelease()
    {
        TVelmar& w = Shown();
        Item(w, "New2playergame1")->trigger();
        QWidget elsewhere;
        for (int round = 0; round < 2; ++round) {
            QTest::keyPress(&w, Qt::Key_D);
            QTest::keyPress(w.windowHandle(), Qt::Key_X);
            QVERIFY(w.Keys.IsDown('D') && w.Keys.IsDown('X'));
            QTest::keyRelease(&elsewhere, Qt::Key_D);
            QVERIFY(!w.Keys.IsDown('D'));
            QVERIFY(w.Keys.IsDown('X'));
            QTest::keyRelease(&elsewhere, Qt::Key_X);
            QVERIFY(!w.Keys.IsDown('X'));
        }
        QTest::keyPress(&elsewhere, Qt::Key_D);
        QVERIFY(!w.Keys.IsDown('D'));
        QTest::keyRelease(&elsewhere, Qt::Key_D);
    }

    // A press at the window's surface counts when a widget of the window takes it, the layout
    // name box too, and not when the open menu does.
    void aPressCountsWhereverTheWindowPutsIt()
    {
        TVelmar& w = Shown();
        QWindow* surface = w.windowHandle();
        Item(w, "Editlayout1")->trigger();
        auto* edit1 = w.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        edit1->setFocus();
        QTRY_VERIFY(edit1->hasFocus());
        QTest::keyPress(surface, Qt::Key_D);
        QVERIFY(w.Keys.IsDown('D'));
        QTest::keyRelease(surface, Qt::Key_D);
        QVERIFY(!w.Keys.IsDown('D'));
        QVERIFY(edit1->text().endsWith(QLatin1Char('d')));

        TVelmar& game = Shown();
        auto* play = game.findChild<QMenu*>(QStringLiteral("Play1"));
        play->popup(game.mapToGlobal(QPoint(40, 30)));
        QTRY_VERIFY(QApplication::activePopupWidget() == play);
        QTest::keyPress(game.windowHandle(), Qt::Key_D);
        QTest::keyPress(play, Qt::Key_X);
        QVERIFY(!game.Keys.IsDown('D'));
        QVERIFY(!game.Keys.IsDown('X'));
        QTest::keyRelease(game.windowHandle(), Qt::Key_D);
        QTest::keyRelease(play, Qt::Key_X);
        QTest::keyClick(play, Qt::Key_Escape);
        QTRY_VERIFY(!play->isVisible());
    }

    void onlyTheLayoutNameBoxTakesTheKeyboard()
    {
        TVelmar& w = Shown();
        QWindow* keyboard = w.windowHandle();
        // Whatever has the keyboard, as the player's keys find it.
        const auto focusName = [] {
            QWidget* f = QApplication::focusWidget();
            return f ? f->objectName() : QString();
        };
        // The board clicked, then Tab, the arrows and Space, as a player trying the keys would.
        ReleaseAt(w, SurfacePointOf(w, FreePair(w).first));
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(keyboard, Qt::Key_Tab);
            QCOMPARE(focusName(), QString());
        }
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(keyboard, Qt::Key_Right);
        QTest::keyClick(keyboard, Qt::Key_Space);
        QCOMPARE(focusName(), QString());
        QVERIFY(w.isVisible());
        QVERIFY(dialogs.Seen.isEmpty());
        // The window's own keys still act: a shortcut, and the two-player keys.
        QTest::keyClick(keyboard, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(!Checked(w, "Toolbar1"));
        QTest::keyClick(keyboard, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(Checked(w, "Toolbar1"));
        Item(w, "New2playergame1")->trigger();
        QTest::keyClick(keyboard, Qt::Key_D);
        w.State.Temps();
        QCOMPARE(w.State.CursorX[1], 11);

        // In the editor the name box alone: not its level buttons, nor the music player's.
        Item(w, "Editlayout1")->trigger();
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(keyboard, Qt::Key_Tab);
            QVERIFY2(focusName().isEmpty() || focusName() == QStringLiteral("Edit1"), qPrintable(focusName()));
        }
        auto* edit1 = w.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        edit1->setFocus();
        QTest::keyClicks(edit1, QStringLiteral("ab"));
        QVERIFY(edit1->text().endsWith(QStringLiteral("ab")));
    }

    // ------------------------------------------------------------------ layout choice

    void layoutItemsNoticeOnceThenOnlyTheStatus()
    {
        TVelmar& w = Fresh();
        QVERIFY(!w.State.Stopped);
        Item(w, "Theater1")->trigger();
        QCOMPARE(w.State.BoardNumber, 4);
        QCOMPARE(dialogs.Seen,
                 QStringList{QStringLiteral("And now for something completely different.|You selected a new layout. "
                                            "Please note that you will have to start a new game before the changes "
                                            "take effect.")});
        QCOMPARE(PanelText(w, 7), std::string("Layout THEATER selected."));
        QCOMPARE(Marks(w, {"Loadlayout", "Theater1", "Traditional1", "BigHole1", "Beatle1"}), QStringLiteral("01000"));
        // The game on the board is not dealt again.
        QVERIFY(BoardGrid(w) == TraditionalLayout);
        Item(w, "Beatle1")->trigger();
        QCOMPARE(dialogs.Seen.size(), 1);
        QCOMPARE(PanelText(w, 7), std::string("Layout BEATLE selected."));
        QCOMPARE(Marks(w, {"Loadlayout", "Theater1", "Traditional1", "BigHole1", "Beatle1"}), QStringLiteral("00001"));
        // The layout in use: nothing at all.
        w.ShowMessage("before");
        Item(w, "Beatle1")->trigger();
        QCOMPARE(PanelText(w, 7), std::string("before"));
    }

    void layoutItemsDealAtOnceWithTheOption_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("Arena") << "Theater1" << 4 << "Layout THEATER selected.";
        QTest::newRow("Deep Well") << "BigHole1" << 3 << "Layout BIG HOLE selected.";
        QTest::newRow("Beatle") << "Beatle1" << 5 << "Layout BEATLE selected.";
    }
    void layoutItemsDealAtOnceWithTheOption()
    {
        QFETCH(QString, item);
        QFETCH(int, number);
        QFETCH(QString, message);
        TVelmar& w = Fresh();
        Item(w, "WarnMe")->trigger();
        w.findChild<QAction*>(item)->trigger();
        QVERIFY(dialogs.Seen.isEmpty());
        QCOMPARE(w.State.BoardNumber, number);
        QVERIFY(BoardGrid(w) == *BuiltInLayout(number));
        QCOMPARE(int(w.State.TilesLeft), 144);
        QCOMPARE(QString::fromStdString(PanelText(w, 7)), message);
        // Back to Traditional, dealt too.
        Item(w, "Traditional1")->trigger();
        QVERIFY(BoardGrid(w) == TraditionalLayout);
        QCOMPARE(PanelText(w, 7), std::string("Layout TRADITIONAL selected."));
    }

    // ------------------------------------------------------------------ the editor and layout files

    void editorPlacesRemovesSavesAndLoadsBack()
    {
        TVelmar& w = Shown();
        auto* tools = w.findChild<QWidget*>(QStringLiteral("Tools"));
        auto* panel = w.findChild<QWidget*>(QStringLiteral("EditorPanel"));
        auto* label4 = w.findChild<QLabel*>(QStringLiteral("Label4"));
        auto* edit1 = w.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        auto* mainMenu = w.findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
        auto* editorMenu = w.findChild<QMenuBar*>(QStringLiteral("EditorMenu"));

        Item(w, "Editlayout1")->trigger();
        QVERIFY(w.State.EditorMode);
        QCOMPARE(w.menuWidget(), static_cast<QWidget*>(editorMenu));
        // In the game menu's colours, not the window's black.
        QCOMPARE(editorMenu->palette().color(QPalette::Window), mainMenu->palette().color(QPalette::Window));
        QVERIFY(editorMenu->autoFillBackground());
        QVERIFY(mainMenu->isHidden());
        QVERIFY(tools->isHidden());
        QVERIFY(!panel->isHidden());
        QCOMPARE(label4->text(), QStringLiteral("0"));
        QCOMPARE(Marks(w, {"Loadlayout", "Traditional1"}), QStringLiteral("10"));
        // The game menu's shortcuts are gone with it.
        QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(Checked(w, "Toolbar1"));

        // Level 1 only: its button alone down.
        w.findChild<QToolButton*>(QStringLiteral("Level1"))->click();
        QVERIFY(w.LevelDown(1));
        QVERIFY(w.findChild<QToolButton*>(QStringLiteral("Level1"))->isChecked());
        QVERIFY(!w.findChild<QToolButton*>(QStringLiteral("Level5"))->isChecked());

        // A right click removes the tile under the pointer.
        const TCellPos cell = RemoveALevel1Tile(w);
        QVERIFY(cell.X != 0);
        QCOMPARE(label4->text(), QStringLiteral("1"));
        QCOMPARE(int(w.State.Board.At(cell)), 0);
        QCOMPARE(int(w.State.CustomLayout[LayoutIndex(cell.X, cell.Y, cell.Z)]), 0);

        // Unfinished: every exit is refused with the notice.
        Item(w, "Saveandexit")->trigger();
        QCOMPARE(dialogs.Seen,
                 QStringList{QStringLiteral("Velmar 3.01|You haven't finished building the layout yet !")});
        QVERIFY(w.State.EditorMode);

        // A left click puts a tile back on that cell.
        w.FullRedraw();
        ReleaseAt(w, EditPointOf(w, cell), Qt::LeftButton);
        QCOMPARE(label4->text(), QStringLiteral("0"));
        QVERIFY(w.State.Board.At(cell) != 0);
        const TLayoutGrid built = w.State.CustomLayout;
        QVERIFY(built == TraditionalLayout);

        // Save as... into a new file, named.
        const QString file = work.filePath(QStringLiteral("mine.lay"));
        edit1->setText(QStringLiteral("My Layout"));
        dialogs = Dialogs{};
        dialogs.FileAnswer = file;
        Item(w, "Saveasandexit")->trigger();
        QCOMPARE(dialogs.Seen, QStringList{QStringLiteral("open|LAY Layout files (*.lay)")});
        QVERIFY(!w.State.EditorMode);
        QCOMPARE(w.menuWidget(), static_cast<QWidget*>(mainMenu));
        QVERIFY(!mainMenu->isHidden());
        QVERIFY(editorMenu->isHidden());
        QVERIFY(!tools->isHidden());
        QVERIFY(panel->isHidden());
        QCOMPARE(w.State.BoardNumber, 6);
        QVERIFY(!w.State.TwoPlayerMode);
        QCOMPARE(int(w.State.TilesLeft), 144);
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        QVERIFY(text.startsWith("Velmar 3.0\r\nMy Layout\r\n"));
        QCOMPARE(text.size(), 10 + 2 + 9 + 2 + 3400 + 2);
        // Back on the menu, its shortcuts work again.
        QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(!Checked(w, "Toolbar1"));
        QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(Checked(w, "Toolbar1"));

        // Elsewhere, then "External layout" from the dialog reads the file back.
        Item(w, "Traditional1")->trigger();
        QCOMPARE(w.State.BoardNumber, 1);
        w.State.CustomLayout.fill(0);
        w.Files.LastLoadedLayout.clear();
        dialogs = Dialogs{};
        dialogs.FileAnswer = file;
        Item(w, "Loadlayout")->trigger();
        QCOMPARE(dialogs.Seen, QStringList{QStringLiteral("open|LAY Layout files (*.lay)")});
        QCOMPARE(w.State.BoardNumber, 6);
        QVERIFY(w.State.CustomLayout == built);
        QCOMPARE(w.Files.LayoutName, QStringLiteral("My Layout"));
        QCOMPARE(PanelText(w, 7), std::string("Layout MY LAYOUT selected."));
        QCOMPARE(Marks(w, {"Loadlayout", "Traditional1"}), QStringLiteral("10"));
    }

    void editorCancelLeavesWithoutWritingAndAFailedSaveStaysOpen()
    {
        TVelmar& w = Fresh();
        Item(w, "Editlayout1")->trigger();
        // "Save" to a file that cannot be written: the error box, and the editor stays.
        w.Files.LastLoadedLayout = work.filePath(QStringLiteral("no-such-folder/x.lay"));
        Item(w, "Saveandexit")->trigger();
        QCOMPARE(dialogs.Seen.size(), 1);
        QVERIFY(dialogs.Seen.first().startsWith(QStringLiteral("Velmar 3.01|")));
        QVERIFY(w.State.EditorMode);
        Item(w, "Cancel1")->trigger();
        QVERIFY(!w.State.EditorMode);
        QVERIFY(!QFile::exists(w.Files.LastLoadedLayout));
        QCOMPARE(w.State.BoardNumber, 6);
    }

    void editorPastItsTimeLimitStillPlacesSavesAndLeaves()
    {
        TVelmar& w = Shown();
        auto* label4 = w.findChild<QLabel*>(QStringLiteral("Label4"));
        Item(w, "Editlayout1")->trigger();
        w.findChild<QToolButton*>(QStringLiteral("Level1"))->click();
        // 100 minutes and more of building, one tile still to place.
        const TCellPos cell = RemoveALevel1Tile(w);
        QVERIFY(cell.X != 0);
        QCOMPARE(label4->text(), QStringLiteral("1"));
        w.State.StartTick = w.TickCount() - 6001 * 1000;
        const QImage board = w.Drawing.Game.Image().copy();
        w.Timer.start();
        // The clock has stopped at the limit, the editor has not.
        QTRY_COMPARE(w.State.PlaySeconds, 6000);
        QTest::qWait(50);
        QVERIFY(!w.State.Stopped);
        // The board picture is not covered.
        QCOMPARE(w.Drawing.Game.Image(), board);

        // The last tile goes back in its place, and the editor saves and leaves.
        ReleaseAt(w, EditPointOf(w, cell), Qt::LeftButton);
        QCOMPARE(label4->text(), QStringLiteral("0"));
        QVERIFY(w.State.CustomLayout == TraditionalLayout);
        const QString file = work.filePath(QStringLiteral("late.lay"));
        w.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("Late"));
        dialogs.FileAnswer = file;
        Item(w, "Saveasandexit")->trigger();
        QVERIFY(!w.State.EditorMode);
        QVERIFY(!w.State.Stopped);
        QCOMPARE(w.Files.LayoutName, QStringLiteral("Late"));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().startsWith("Velmar 3.0\r\nLate\r\n"));
        // The game dealt on it is timed as every game: its limit stops it.
        w.State.StartTick = w.TickCount() - 6001 * 1000;
        QTRY_VERIFY(w.State.Stopped);
        w.Timer.stop();
    }

    void layoutNamesBeyondLatin1ReachTheMessagePanel()
    {
        // Only a to z become capitals; every other character is shown as it stands.
        struct Case {
            QString name, shown, lossy;
        };
        const Case cases[] = {
            {QStringLiteral("Zoë 日本"), QStringLiteral("Layout ZOë 日本 selected."),
             QStringLiteral("Layout ZOë ?? selected.")},
            {QStringLiteral("Größe 龍"), QStringLiteral("Layout GRößE 龍 selected."),
             QStringLiteral("Layout GRößE ? selected.")},
            {QStringLiteral("дом ok"), QStringLiteral("Layout дом OK selected."),
             QStringLiteral("Layout ??? OK selected.")},
        };
        TVelmar& w = Fresh();
        auto* panel = w.findChild<TStatusPanel*>(QStringLiteral("Panel7"));
        for (const Case& c : cases) {
            const QString file = work.filePath(QStringLiteral("named.lay"));
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Velmar 3.0\r\n" + c.name.toUtf8() + "\r\n" + QByteArray(kLayoutSize, '0') + "\r\n");
            f.close();
            w.Files.LastLoadedLayout.clear();
            Item(w, "Traditional1")->trigger();
            dialogs.FileAnswer = file;
            Item(w, "Loadlayout")->trigger();
            QCOMPARE(panel->text(), c.shown);
            QCOMPARE(QString::fromStdString(PanelText(w, 7)), c.shown);
            // As drawn: not the question marks of a text cut down to Latin-1.
            const QImage drawn = panel->grab().toImage();
            panel->setText(c.lossy);
            QVERIFY(panel->grab().toImage() != drawn);
            panel->setText(c.shown);
        }
    }

    void editorSavesTheNameItReadByteForByte()
    {
        QByteArray digits;
        for (std::uint8_t cell : TraditionalLayout)
            digits += cell == 1 ? '1' : '0';
        const QByteArray names[] = {
            "D\xe9j\xe0 \x93vu\x94\xa0!",                                         // Latin-1, shown as such
            "Zo\xc3\xab \xe6\x97\xa5\xe6\x9c\xac",                                // UTF-8
            "tab\there, line feed\nthere", QByteArray(kMaxLayoutNameBytes, 'n'),  // beyond the name box's old limit
        };
        const QString file = work.filePath(QStringLiteral("kept.lay"));
        for (const QByteArray& name : names) {
            const QByteArray bytes = "Velmar 3.0\r\n" + name + "\r\n" + digits + "\r\n";
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            f.close();
            TVelmar& w = Fresh();
            w.Files.LastLoadedLayout = file;
            Item(w, "Loadlayout")->trigger();
            QCOMPARE(w.State.BoardNumber, 6);
            Item(w, "Editlayout1")->trigger();
            QCOMPARE(w.EditorName(), w.Files.LayoutName);
            QVERIFY(QFile::remove(file));
            Item(w, "Saveandexit")->trigger();
            QVERIFY(!w.State.EditorMode);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(f.readAll() == bytes, name.left(40).constData());
            f.close();
        }
    }

    void missingLayoutFileSelectsTraditional()
    {
        TVelmar& w = Fresh();
        Item(w, "Beatle1")->trigger();
        dialogs = Dialogs{};
        dialogs.FileAnswer = work.filePath(QStringLiteral("gone.lay"));
        Item(w, "Loadlayout")->trigger();
        QCOMPARE(w.State.BoardNumber, 1);
        QCOMPARE(PanelText(w, 7), std::string("Layout TRADITIONAL selected."));
        QCOMPARE(Marks(w, {"Loadlayout", "Traditional1", "Beatle1"}), QStringLiteral("010"));
    }

    // ------------------------------------------------------------------ music

    void musicItemsMoveTheirMarkAndNameThePiece()
    {
        TVelmar& w = Fresh();
        QVERIFY(w.Music->PlayMusic);
        const std::initializer_list<const char*> pieces{"FerralMus", "GokurakuMus", "VelmarMus", "GisorsMus"};
        QCOMPARE(Marks(w, pieces), QStringLiteral("1000"));
        Item(w, "GokurakuMus")->trigger();
        QCOMPARE(Marks(w, pieces), QStringLiteral("0100"));
        QCOMPARE(PanelText(w, 7), std::string("Music GOKURAKU selected."));
        Item(w, "GisorsMus")->trigger();
        QCOMPARE(Marks(w, pieces), QStringLiteral("0001"));
        QCOMPARE(PanelText(w, 7), std::string("Music GISORS selected."));
        // With music off the mark stays; the status text still names the piece.
        Item(w, "Playmusic1")->trigger();
        QVERIFY(!Checked(w, "Playmusic1"));
        QVERIFY(!w.Music->PlayMusic);
        Item(w, "VelmarMus")->trigger();
        QCOMPARE(Marks(w, pieces), QStringLiteral("0001"));
        QCOMPARE(PanelText(w, 7), std::string("Music VELMAR selected."));
        Item(w, "Playmusic1")->trigger();
        QVERIFY(Checked(w, "Playmusic1"));
        QVERIFY(w.Music->PlayMusic);
        QVERIFY(dialogs.Seen.isEmpty());
    }

    void soundEffectsItemOnlyInTheFullEdition()
    {
        TVelmar& w = Fresh();
        QAction* sounds = Item(w, "Playsounds1");
        bool listed = false;
        for (QAction* a : w.findChildren<QAction*>())
            if (a->text() == QStringLiteral("Play sound effects")) listed = true;
        if (MakeSoundEffects()->Available()) {
            QVERIFY(sounds);
            QVERIFY(listed);
            QVERIFY(sounds->isChecked());
            sounds->trigger();
            QVERIFY(!sounds->isChecked());
            QVERIFY(!w.Music->PlaySounds);
            sounds->trigger();
            QVERIFY(w.Music->PlaySounds);
        } else {
            QVERIFY(sounds == nullptr);
            QVERIFY(!listed);
            // The stored value is kept all the same.
            QVERIFY(w.Music->PlaySounds);
        }
    }

    // ------------------------------------------------------------------ small windows

    void aboutFromMenuAndToolbar()
    {
        TVelmar& w = Fresh();
        QCOMPARE(AnswerModal([&] { Item(w, "About1")->trigger(); }), QStringLiteral("TAboutBox"));
        QCOMPARE(AnswerModal([&] { w.findChild<QToolButton*>(QStringLiteral("AboutButton"))->click(); }),
                 QStringLiteral("TAboutBox"));
    }

    void helpFromMenuAndToolbar()
    {
        TVelmar& w = Fresh();
        QCOMPARE(AnswerModal([&] { Item(w, "Contents1")->trigger(); }), QStringLiteral("TAide"));
        QCOMPARE(AnswerModal([&] { w.findChild<QToolButton*>(QStringLiteral("HelpButton"))->click(); }),
                 QStringLiteral("TAide"));
        QVERIFY(dialogs.Seen.isEmpty());
    }

    void helpWithoutItsNotesShowsTheError()
    {
        TVelmar& w = Fresh();
        w.ProgramFolder = work.filePath(QStringLiteral("empty"));
        QCOMPARE(AnswerModal([&] { Item(w, "Contents1")->trigger(); }), QString());
        QCOMPARE(dialogs.Seen.size(), 1);
        QVERIFY(dialogs.Seen.first().startsWith(QStringLiteral("Velmar 3.01|")));
    }

    void playerNameFollowsEveryKeystroke()
    {
        TVelmar& w = Fresh();
        auto* button = w.findChild<QToolButton*>(QStringLiteral("PlayerPanel"));
        QString shownWhileTyping;
        const auto typeBob = [&](QWidget* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>();
            QVERIFY(edit);
            QCOMPARE(edit->text(), w.Options->CurrentPlayer);
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("Bo"));
            shownWhileTyping = button->text();
            QTest::keyClicks(edit, QStringLiteral("b"));
        };
        QCOMPARE(AnswerModal([&] { Item(w, "Changeplayername1")->trigger(); }, typeBob), QStringLiteral("TConfigu"));
        QCOMPARE(shownWhileTyping, QStringLiteral("Bo"));
        QCOMPARE(w.Options->CurrentPlayer, QStringLiteral("Bob"));
        QCOMPARE(button->text(), QStringLiteral("Bob"));
        // From the toolbar's player button too.
        const auto typeAnn = [&](QWidget* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>();
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("Ann"));
        };
        QCOMPARE(AnswerModal([&] { button->click(); }, typeAnn), QStringLiteral("TConfigu"));
        QCOMPARE(w.Options->CurrentPlayer, QStringLiteral("Ann"));
        QCOMPARE(button->text(), QStringLiteral("Ann"));
    }
};

QTEST_MAIN(ToolsTest)
#include "tools_test.moc"
