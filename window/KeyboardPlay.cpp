/*
 * Turns one snapshot of held keys into selections, cursor steps and repaints for two players.
 * MoveCursors notes both cursor areas, lets the select keys act on the cells the cursors stand on,
 * steps the coordinates, then repaints each cursor. The level in CursorZ is not moved by a key:
 * Repaint derives it from the board after the moves, and the next tick's selection and area use
 * that result.
 */
#include "window/KeyboardPlay.h"

#include <algorithm>
#include <string>

std::int32_t CursorLevel(const TBoard& board, std::int32_t x, std::int32_t y)
{
    // Levels are searched from the top down, so the first hit is the highest one and ends the
    // search. A cursor in column 0 makes this ask for column -1, so At has to accept coordinates
    // outside the grid.
    for (std::int32_t z = kLevels; z >= 2; --z)
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const std::uint8_t cell = board.At(x + dx, y + dy, z);
                if (cell >= 1 && cell <= kTileCount) return z;
            }
    return 1;
}

KeyboardPlay::KeyboardPlay(GameState& state, Painter& drawing, BoardHost& boardHost)
    : gs(state), painter(drawing), host(boardHost)
{
}

TRect KeyboardPlay::Area(TPlayer p) const
{
    return TileDirtyRect(TCellPos{gs.CursorX[p], gs.CursorY[p], gs.CursorZ[p]}, painter.LargeWindow);
}

void KeyboardPlay::SelectStep(TPlayer p)
{
    // Only a tile's anchor cell holds its number, at the level the last search found.
    const std::uint8_t tile = gs.Board.At(gs.CursorX[p], gs.CursorY[p], gs.CursorZ[p]);
    if (tile == 0) return;
    gs.SelectTile(p, tile);
    // A removed pair earns its 100 points inside CheckPair.
    gs.CheckPair(p);
}

void KeyboardPlay::Repaint(TPlayer p, const TRect& oldArea)
{
    // Area reads CursorZ, so the level must be renewed before the new area is taken.
    gs.CursorZ[p] = CursorLevel(gs.Board, gs.CursorX[p], gs.CursorY[p]);
    const TRect newArea = Area(p);
    // Old columns 100 to 140 and new ones 120 to 160 give one strip from 100 to 160.
    painter.DirtyRect = TRect{std::min(oldArea.Left, newArea.Left), std::min(oldArea.Top, newArea.Top),
                              std::max(oldArea.Right, newArea.Right), std::max(oldArea.Bottom, newArea.Bottom)};
    painter.Redraw();
}

void KeyboardPlay::MoveCursors()
{
    host.ClearRepaintHallPanel();
    // Taken before anything moves, because Area reads the live cursor; later the place a cursor
    // left could no longer be found for erasing.
    const TRect old1 = Area(plOne);
    const TRect old2 = Area(plTwo);

    const TKeyMap& k = gs.KeyState;
    if (k[ksP2Select] != 0) SelectStep(plTwo);
    if (k[ksP1Select] != 0) SelectStep(plOne);

    // The references let each step build on the one before: Down and Up held together take row 5
    // to 6 and back to 5, but row 20 to 1 and then to 0.
    std::int32_t& x2 = gs.CursorX[plTwo];
    std::int32_t& y2 = gs.CursorY[plTwo];
    if (k[ksP2Down] != 0) y2 = StepDown(y2);
    if (k[ksP2Left] != 0) x2 = StepLeft(x2);
    if (k[ksP2Right] != 0) x2 = StepRight(x2);
    if (k[ksP2Up] != 0) y2 = StepUp(y2);

    std::int32_t& x1 = gs.CursorX[plOne];
    std::int32_t& y1 = gs.CursorY[plOne];
    if (k[ksP1Left] != 0) x1 = StepLeft(x1);
    if (k[ksP1Right] != 0) x1 = StepRight(x1);
    if (k[ksP1Up] != 0 || k[ksP1UpAlt] != 0) y1 = StepUp(y1);
    if (k[ksP1Down] != 0 || k[ksP1DownAlt] != 0) y1 = StepDown(y1);

    Repaint(plOne, old1);
    Repaint(plTwo, old2);
    // The small rectangles were for the two repaints only; later redraws start from the full area
    // again.
    painter.DirtyRect = painter.FullRect;

    const std::string text = "Player 1 : " + std::to_string(gs.PlayerScore[plOne]) +
                             " / Player 2 : " + std::to_string(gs.PlayerScore[plTwo]);
    host.ShowMessage(text);
}
