// What the board and rules need from the program around them, one small interface per concern. The
// main window implements them all; the tests implement them with a fake that records the calls of
// all five in one ordered list, since that order is behaviour.
#pragma once

#include <cstdint>
#include <string_view>

#include "board/Tiles.h"

// Repaints of the board and of the side panel, and the pick map they leave.
class BoardView {
public:
    virtual ~BoardView() = default;

    // Repaint the whole board into the buffer and onto the screen.
    virtual void FullRedraw() = 0;
    // Repaint the rectangle of tile t's image at its current TilePos.
    virtual void RedrawTile(std::uint8_t t) = 0;
    // Copy the background picture (ImageFond) onto the off-screen board image (Buffer) at (0, 0).
    virtual void CopyBackgroundToBuffer() = 0;
    // Draw the background picture over the visible board (Game) at (0, 0), hiding the tiles.
    virtual void CoverBoardWithBackground() = 0;
    // The tile drawn topmost over the 3 x 3 pixel block (bx, by) of the pick map, 0 for none.
    // bx = x div 3, by = y div 3; blocks outside the map answer 0.
    virtual std::uint8_t PickMapAt(std::int32_t bx, std::int32_t by) = 0;
    // The hover colour mark is forgotten (ColoredTile := 0) at each deal and restart.
    virtual void ClearColoredTile() = 0;
    // The main window repaints at once (after a shuffle's FullRedraw).
    virtual void RepaintWindow() = 0;
    // Repaint the hall-of-fame side panel for the layout in use.
    virtual void ShowPanelHOF() = 0;
    // RepaintHallPanel := false, so the repaints of a click or key leave the side panel alone.
    virtual void ClearRepaintHallPanel() = 0;
};

class BoardSounds {
public:
    virtual ~BoardSounds() = default;

    // Select sound (when sounds are on), then RedrawTile(t) when t > 0.
    virtual void SonOK(std::uint8_t t) = 0;
    // Refuse sound, when sounds are on.
    virtual void SonBip() = 0;
    // The pair-removed sound, when sounds are on.
    virtual void SonRemove() = 0;
    // Keeps the music going; runs first on every clock tick.
    virtual void LoopMusic() = 0;
};

// The status bar and the captions that follow the game's state.
class BoardStatus {
public:
    virtual ~BoardStatus() = default;

    // Message panel (panel 7) text.
    virtual void ShowMessage(std::string_view text) = 0;
    // Message panel shows the title line at a deal.
    virtual void ShowTitleLine() = 0;
    // Captions of the menu item Pause1 and the toolbar button PauseButton.
    virtual void SetPauseCaptions(std::string_view menuCaption, std::string_view buttonCaption) = 0;
    // Status bar refresh; may end the game or shuffle a two-player board with no moves.
    virtual void WriteScore() = 0;
};

// The two-player keys, and the clicks that belong to the layout editor.
class BoardInput {
public:
    virtual ~BoardInput() = default;

    // Asynchronous key state of a virtual-key code: down now, or pressed since the last query.
    virtual bool AsyncKeyDown(std::uint8_t virtualKey) = 0;
    // Applies the keys in KeyState, finds the cursors' levels, repaints them and shows the scores.
    virtual void MoveCursors() = 0;
    // A click on the board while the layout editor is open.
    virtual void EditorClick(TPoint point, std::int32_t column, std::int32_t row, TMouseButton button) = 0;
};

// The clock, the random seed and the event loop, which the rules cannot reach on their own.
class BoardPlatform {
public:
    virtual ~BoardPlatform() = default;

    // The platform's millisecond tick count.
    virtual std::int32_t TickCount() = 0;
    // Seed for the reseed at each deal and shuffle. The default reads the clock; tests give fixed seeds.
    virtual std::uint32_t RandomSeed();
    // Let the platform deliver the messages that are waiting (may run other handlers).
    virtual void ProcessMessages() = 0;
};

// All five from one object, as the main window, the recording fake and the null host give them.
class BoardHost : public BoardView, public BoardSounds, public BoardStatus, public BoardInput, public BoardPlatform {};
