// Two-player keyboard play: each player's cursor walks over the board's cells, the select keys
// choose and pair tiles, and the cursor areas are repainted after every tick with a key down.
// It knows no window: the main window hands it the game, the painter and itself as BoardHost.
#pragma once

#include <cstdint>

#include "board/BoardHost.h"
#include "board/GameState.h"
#include "board/Tiles.h"
#include "draw/Painter.h"

// Which key map is in use (settings key KeyboardLayout).
enum TKeyboardLayout : std::int32_t { klQwerty = 0, klAzerty = 1 };

// Virtual-key codes per TKeySlot: player 2 on the keypad digits about 5, player 1 about S.
inline constexpr TKeyMap QwertyKeys{0x68, 0x66, 0x64, 0x62, 'A', 'W', 'E', 'D', 'X', 'Z', 'S', 0x65};
inline constexpr TKeyMap AzertyKeys{0x68, 0x66, 0x64, 0x62, 'Q', 'Z', 'E', 'D', 'X', 'W', 'S', 0x65};

// One cell's step of a cursor. Column 0 and row 0 lie outside the grid; a step off either end wraps
// so that column 0 goes to 33 and 34 to 1, row 0 to 19 and 20 to 1.
constexpr std::int32_t StepLeft(std::int32_t x) { return x - 1 < 0 ? x - 1 + kColumns : x - 1; }
constexpr std::int32_t StepRight(std::int32_t x) { return x + 1 > kColumns ? x + 1 - kColumns : x + 1; }
constexpr std::int32_t StepUp(std::int32_t y) { return y - 1 < 0 ? y - 1 + kRows : y - 1; }
constexpr std::int32_t StepDown(std::int32_t y) { return y + 1 > kRows ? y + 1 - kRows : y + 1; }

// The highest level 2..5 with a tile's anchor among the nine cells about (x, y); 1 when none.
std::int32_t CursorLevel(const TBoard& board, std::int32_t x, std::int32_t y);

class KeyboardPlay {
public:
    KeyboardPlay(GameState& state, Painter& painter, BoardHost& host);

    // Applies the keys in KeyState: both select steps (player 2 first), the moves, the levels, a
    // repaint of each cursor's old and new area, and both scores in the message panel.
    void MoveCursors();

private:
    // The tile anchored under player p's cursor, selected and paired like a click.
    void SelectStep(TPlayer p);
    // Finds the cursor's level, then repaints the union of its old and its new area.
    void Repaint(TPlayer p, const TRect& oldArea);
    TRect Area(TPlayer p) const;

    GameState& gs;
    Painter& painter;
    BoardHost& host;
};
