// The main window: owns the game state and the painter, binds the menu, toolbar, status bar, timer
// and board surface of its form to the game's handlers, and answers the calls the board and the
// painter make upwards.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QTimer>

#include <cstdint>
#include <string_view>

#include "board/BoardHost.h"
#include "board/GameState.h"
#include "draw/DrawHost.h"
#include "draw/Painter.h"

class TPaintBox;
class TStatusPanel;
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

class TVelmar : public QMainWindow, public BoardHost, public DrawHost {
    Q_OBJECT
public:
    explicit TVelmar(QWidget* parent = nullptr);
    ~TVelmar() override;

    // The game state of this window; the rules and the painter read and change it.
    GameState State;
    // The drawing state: off-screen pictures, the visible board picture, pick map, LargeWindow.
    Painter Drawing;
    // The 10 ms clock; it ticks from the window's creation.
    QTimer Timer;

    // ---- handlers of the window as a whole
    void Exit1Click();
    // A mouse button released over the board; the position is read from the pointer now.
    void ButtonDown(Qt::MouseButton button);
    // The pointer moved over the board; the highlight follows the tile under it, read from the pointer now.
    void FormMouseMove();
    // The status bar refresh of every clock tick.
    void WriteScore() override;
    // The window's own repaint of the board (never from inside Qt's paint event).
    void Peindre();

    // ---- BoardHost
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

    // ---- DrawHost
    bool RepaintHallPanel() override { return repaintHallPanel; }
    void EndOfGame() override;
    bool ShowHallFameChecked() override;
    void GameChanged(const TRect& r) override;
    void HofBoxChanged(const TRect& r) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

    // ================================================================ BEGIN options-and-tools block
    // Options, layout choice and files, the editor, music and sounds, two-player keys, the small
    // windows: bound by BindOptionsAndTools (TVelmarTools.cpp), which owns this block.
    void BindOptionsAndTools();
    // ================================================================ END options-and-tools block

private:
    // Binds a menu item (and so its shortcut) to a handler. As on the game's original platform, a
    // click does not move the item's check mark: the handler sets the marks it means to set.
    template <typename F>
    void Bind(QAction* item, F handler);
    // Runs Peindre once control is back in the event loop.
    void PostPeindre();
    // The window's colour becomes black (the first step of start-up).
    void MakeWindowBlack();
    // Geometry, default looks and the first deal, until the start-up with settings replaces it.
    void InterimStartUp();

    Ui::TVelmar* ui;
    TPaintBox* Game;
    TPaintBox* HofBox;
    // While set, every board repaint also repaints the hall-of-fame side panel.
    bool repaintHallPanel = false;
    TStatusPanel* Panel[8];
    bool PeindrePosted = false;
    // The two-player no-move notice was shown and the shuffle found no move either.
    bool NoticeHeld = false;
};

template <typename F>
inline void TVelmar::Bind(QAction* item, F handler)
{
    connect(item, &QAction::triggered, this, [item, handler](bool checked) {
        // Qt has just flipped a checkable item's mark; put it back before the handler runs.
        if (item->isCheckable()) item->setChecked(!checked);
        handler();
    });
}
