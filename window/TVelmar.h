// The main window: holds the form, owns the game state, the painter and the window's parts (the
// options, the status bar, the looks, the music, the two-player keys, the layout choice, files and
// editor), binds the menu, toolbar, timer and board surface to their handlers, and answers the calls
// the board, the painter and the parts make upwards.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QCursor>
#include <QFileDialog>
#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>

#include "board/BoardHost.h"
#include "board/GameState.h"
#include "draw/DrawHost.h"
#include "draw/Painter.h"
#include "platform/KeyState.h"
#include "records/HallOfFame.h"
#include "records/LayoutChoice.h"
#include "records/LayoutEditor.h"
#include "records/LayoutFile.h"
#include "window/Hall.h"
#include "window/KeyboardPlay.h"
#include "window/Looks.h"
#include "window/Music.h"
#include "window/Options.h"
#include "window/StatusBar.h"
#include "window/TickTimer.h"

class DisplayMode;
class QDialog;
class TIniFile;
class TPaintBox;
namespace Ui {
class TVelmar;
}

// A release on the board surface, in board pixels, with the column and row that ButtonDown hands on.
struct TBoardClick {
    TPoint Point;
    std::int32_t Column = 0;
    std::int32_t Row = 0;
};

// Game pixel -> board pixel: the board is drawn (36, 25) x LargeWindow into the surface; the
// divisions truncate toward zero, as the board's range check expects.
constexpr TBoardClick BoardClickAt(std::int32_t gameX, std::int32_t gameY, std::int32_t largeWindow)
{
    const std::int32_t x = gameX - 36 * largeWindow;
    const std::int32_t y = gameY - 25 * largeWindow;
    return TBoardClick{TPoint{x, y}, x / 20, y / 25};
}

class TVelmar : public QMainWindow,
                public BoardHost,
                public DrawHost,
                public EditorHost,
                public StatusBarHost,
                public LooksHost,
                public HallHost {
    Q_OBJECT
public:
    explicit TVelmar(QWidget* parent = nullptr);
    ~TVelmar() override;

    // The game state of this window; the rules and the painter read and change it.
    GameState State;
    // The drawing state: off-screen pictures, the visible board picture, pick map, LargeWindow.
    Painter Drawing;
    // The 10 ms clock; it ticks from the window's creation.
    TTickTimer Timer{10, Qt::PreciseTimer, [this] { TimerTick(); }};

    // ---- handlers of the window as a whole
    void Exit1Click();
    // A mouse button released over the board; the position is read from the pointer now.
    void ButtonDown(Qt::MouseButton button);
    // The pointer moved over the board; the highlight follows the tile under it, read from the pointer now.
    void FormMouseMove();
    // The status bar refresh of every clock tick.
    void WriteScore() override;
    // The status bar: panels, score, time, messages; made with the form.
    std::unique_ptr<TStatusBar> StatusBar;
    // The timer's handler: the clock tick, one at a time.
    void TimerTick();
    // The window's own repaint of the board (never from inside Qt's paint event).
    void Peindre();

    // ---- BoardHost: BoardView, BoardSounds, BoardStatus, BoardInput, BoardPlatform (WriteScore above)
    std::int32_t TickCount() override;
    void FullRedraw() override;
    void RedrawTile(std::uint8_t t) override;
    void CopyBackgroundToBuffer() override;
    void CoverBoardWithBackground() override;
    std::uint8_t PickMapAt(std::int32_t bx, std::int32_t by) override;
    void ClearColoredTile() override;
    void RepaintWindow() override;
    void SonOK(std::uint8_t t) override;
    void SonBip() override;
    void SonRemove() override;
    void LoopMusic() override;
    void ShowMessage(std::string_view text) override;
    void ShowTitleLine() override;
    void SetPauseCaptions(std::string_view menuCaption, std::string_view buttonCaption) override;
    bool AsyncKeyDown(std::uint8_t virtualKey) override;
    void MoveCursors() override;
    void ShowPanelHOF() override;
    void ClearRepaintHallPanel() override;
    void EditorClick(TPoint point, std::int32_t column, std::int32_t row, TMouseButton button) override;
    void ProcessMessages() override;

    // ---- StatusBarHost
    bool ShowNoMovesNotice() override;

    // ---- DrawHost
    bool RepaintHallPanel() override { return Hall->RepaintPanel; }
    void EndOfGame() override;
    bool ShowHallFameChecked() override;
    void GameChanged(const TRect& r) override;
    void HofBoxChanged(const TRect& r) override;

    // ---- start-up and shut-down (TVelmarStartup.cpp)
    // The creation handler: settings, hall of fame, display, geometry, looks, the first deal. An
    // error of a step is shown and ends it; the window opens as far as it was set up.
    void Init();
    // The close query: music, timer, work bitmap, settings file, display mode. Always lets the
    // window close.
    void FormCloseQuery(bool& CanClose);
    // The desktop session asks for the data to be saved (before a log-out, or for a checkpoint it
    // may take while the game goes on): the settings and the hall of fame are written as the
    // close writes them, and nothing else changes. A failed write is left to the close to report.
    void CommitData();
    // The window's cursor as "Cool Mouse" asks: the TECHNO cursor when checked, else the default.
    void ApplyCoolMouse();

    // ---- LooksHost
    QString RunOpenDialog(const QString& filter) override;
    void RepaintHallPanelToo() override;

    // ---- HallHost (TVelmarHall.cpp)
    void RunScores(THallOfFame& hall, const TScoresRequest& request) override;
    // The primary screen's width now.
    int ScreenWidth() override;
    int WindowWidth() override;
    void ShowSidePanel(bool shown, int windowWidth) override;

    // ---- modal windows and messages
    // Every modal window of the main window runs through here; tests put their own in ExecSeam.
    static inline std::function<int(QDialog&)> ExecSeam;
    int ExecModal(QDialog& dialog);
    // A message box with the information icon and an OK button.
    void InfoBox(const QString& caption, const QString& text) override;
    // The application's error box: the error's text, titled with the application title.
    void ShowError(const std::exception& error);
    // Runs f; an error it raises ends it and is shown, as every handler's is.
    template <typename F>
    void Guarded(F&& f);

    // ---- held from start-up to the close
    QString ProgramFolder;
    bool DisplayChanged = false;
    std::unique_ptr<TIniFile> SettingsFile;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

    // The window's sizes are outer ones, frame included. The frame is known only once the window
    // is shown (a window manager adds it even later), so the client size is fitted again then.
    void SetOuterSize(int width, int height);
    void FitOuterSize();
    QSize OuterSizeNow() const;
    QSize OuterSize;

    // ---- options, layout choice and files, the editor, music and sounds, two-player keys, the small
    // windows (TVelmarTools.cpp)
public:
    // Music and sound effects; made by FormLoadTools, right after the form is set up.
    std::unique_ptr<TMusic> Music;
    // The two-player keys as the window hears them, and the play they drive.
    TKeyState Keys;
    KeyboardPlay Keyboard{State, Drawing, *this};
    // The Layout menu, layout files and the layout editor.
    LayoutChoice Choice{State, *this};
    LayoutFiles Files{State, Choice, *this};
    LayoutEditor Editor{State, Drawing, Files, *this};
    // The 22 options of the settings file; made with the form.
    std::unique_ptr<TOptions> Options;
    // Backgrounds, tilesets, themes and the side panel's picture; made with the form.
    std::unique_ptr<TLooks> Looks;
    // The hall of fame's table, the rank reached, the list window and the side panel; made with the form.
    std::unique_ptr<THall> Hall;

    // Loading the form: the music player's buttons, the first piece and (full edition) the sound
    // device and clips. Throws EMediaError or ESoundError: the program cannot start.
    void FormLoadTools();

    // ---- option toggles
    void EnableHallClick();
    void WarnMeClick();
    void Res800Click();
    void StartupGameClick();
    void CoolMouseClick();
    void ShowTimeClick();
    void NStatus();
    void Toolbar1Click();
    // ---- highlight and keyboard type
    void Highlight1Click();
    void Highlight2Click();
    void Highlight3Click();
    void QwertyClick();
    void AzertyClick();
    // The item of a highlight mode or keyboard layout: the choice, then its mark alone on.
    void HighlightItemClick(std::int32_t mode);
    void KeyboardTypeClick(std::int32_t layout);
    // ---- small windows
    void HelpClick();
    void About1Click();
    void ConfigClick();

    // ---- EditorHost (and LayoutHost)
    void SetLayoutChecks(std::int32_t boardNumber) override;
    bool WarnMeChecked() override;
    bool LoadlayoutChecked() override;
    void ClearReachedRank() override;
    void ShowLayoutNotice(const QString& caption, const QString& text) override;
    void ShowStatusMessage(const QString& text) override;
    QString OpenLayoutDialog(const QString& filter) override;
    void ShowEditorMenu() override;
    void ShowEditorPanel() override;
    void HideEditorPanel() override;
    void SetEditorName(const QString& name) override;
    QString EditorName() override;
    void ShowTilesToPlace(std::int32_t count) override;
    void ShowLevelDown(int level) override;
    void ShowUnfinishedNotice(const QString& text) override;
    // ---- DrawHost
    bool LevelDown(int level) override;

protected:
    void BindOptionsAndTools();

private:
    // Binds a menu item (and so its shortcut) to a handler. As on the game's original platform, a
    // click does not move the item's check mark: the handler sets the marks it means to set.
    template <typename F>
    void Bind(QAction* item, F handler);
    // Binds a button's click to a handler.
    template <typename F>
    void BindButton(QAbstractButton* button, F handler);
    // Runs Peindre once control is back in the event loop.
    void PostPeindre();
    // The window's colour becomes black (the first step of start-up).
    void MakeWindowBlack();
    // Init's steps; Init shows what they raise.
    void InitSteps();
    // The close's writing of the section of options and of the hall of fame.
    void WriteAllSettings();

    std::unique_ptr<Ui::TVelmar> ui;
    TPaintBox* Game;
    TPaintBox* HofBox;
    bool PeindrePosted = false;
    // A clock tick is running; it may be waiting on a box or on the message processing.
    bool TickRunning = false;
    // What start-up created and the close releases; each is released once.
    bool BackgroundBitmapCreated = false;
    bool Closed = false;
    std::unique_ptr<DisplayMode> Display;
    QCursor TechnoCursor;
    // The one open dialog of the run, made on first use; a child of the window, which deletes it.
    QFileDialog* OpenDialog = nullptr;
};

template <typename F>
inline void TVelmar::Bind(QAction* item, F handler)
{
    connect(item, &QAction::triggered, this, [this, item, handler](bool checked) {
        // Qt has just flipped a checkable item's mark; put it back before the handler runs.
        if (item->isCheckable()) item->setChecked(!checked);
        Guarded(handler);
    });
}

template <typename F>
inline void TVelmar::BindButton(QAbstractButton* button, F handler)
{
    connect(button, &QAbstractButton::clicked, this, [this, handler] { Guarded(handler); });
}

template <typename F>
inline void TVelmar::Guarded(F&& f)
{
    try {
        f();
    } catch (const std::exception& error) {
        ShowError(error);
    }
}
