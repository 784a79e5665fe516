// Tiles, cell positions, undo records and layout grids: the plain data every part of the game shares.
#pragma once

#include <array>
#include <cstdint>

// Tile numbers run 1..144; 0 means "no tile" wherever a tile number is stored.
constexpr int kTileCount = 144;
// Board grid: columns 1..34, rows 1..20, levels 1..5 (level 1 on the table).
constexpr int kColumns = 34;
constexpr int kRows = 20;
constexpr int kLevels = 5;
// A cell waiting for a tile while a deal runs; above every tile number.
constexpr std::uint8_t kSlotMarker = 155;

// Tiles of one group pair with each other: 0..35.
constexpr int MatchGroup(int n) { return (n - 1) / 4; }

// Face 1..42 shown by tile n (1..144): 1-27 suits four each, 28-35 flowers and seasons one each,
// 36-42 dragons and winds four each.
constexpr int FaceOf(int n)
{
    if (n <= 108) return (n - 1) / 4 + 1;
    if (n <= 116) return n - 81;
    return (n - 117) / 4 + 36;
}

// A board position, counted from 1; (0, 0, 0) is "no position".
struct TCellPos {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Z = 0;
    constexpr bool IsSet() const { return X != 0 || Y != 0 || Z != 0; }
    friend constexpr bool operator==(const TCellPos&, const TCellPos&) = default;
};

constexpr bool InGrid(int x, int y, int z)
{
    return x >= 1 && x <= kColumns && y >= 1 && y <= kRows && z >= 1 && z <= kLevels;
}

// One undo record: the tile and where it lay when it was removed.
struct THistoryEntry {
    std::uint8_t Tile = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Z = 0;
    friend constexpr bool operator==(const THistoryEntry&, const THistoryEntry&) = default;
};

// A layout: 5 levels x 20 rows x 34 columns of bytes, level 1 first, row 1 first; 1 marks an anchor.
constexpr int kLayoutSize = kLevels * kRows * kColumns;  // 3400
using TLayoutGrid = std::array<std::uint8_t, kLayoutSize>;

// Byte of cell (X, Y, Z) in a TLayoutGrid, counted from 0.
constexpr int LayoutIndex(int x, int y, int z) { return (z - 1) * (kRows * kColumns) + (y - 1) * kColumns + (x - 1); }

// The layout choice as kept in the settings file.
enum TBoardNumber : std::int32_t {
    bnTraditional = 1,
    bnDragon = 2,  // a hall-of-fame section only: no layout, no menu item
    bnBigHole = 3,
    bnTheater = 4,
    bnBeatle = 5,
    bnExternal = 6,  // CustomLayout
};

// Which player's selection pair an operation works on; also the index of CursorX/Y/Z and PlayerScore.
enum TPlayer : int { plOne = 1, plTwo = 2 };

// The twelve two-player key roles, the index of KeyMap and KeyState.
enum TKeySlot : int {
    ksP2Up = 0,
    ksP2Right,
    ksP2Left,
    ksP2Down,
    ksP1Left,
    ksP1Up,
    ksP1UpAlt,
    ksP1Right,
    ksP1Down,
    ksP1DownAlt,
    ksP1Select,
    ksP2Select,
};
constexpr int kKeySlots = 12;
// Platform virtual-key codes, one per TKeySlot.
using TKeyMap = std::array<std::uint8_t, kKeySlots>;

// A point in board pixels, from the board picture's origin.
struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

enum class TMouseButton { Left, Right, Middle };
