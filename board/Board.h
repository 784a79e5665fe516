// The cell grid of the game.
#pragma once

#include <array>
#include <cstdint>

#include "board/Tiles.h"

// 34 columns x 20 rows x 5 levels of bytes, addressed from 1. Only a tile's anchor (top-left) cell
// holds its number; the rest of its 2 x 2 square stays 0. Reads outside the grid yield 0.
//
// The storage carries an always-empty margin (two columns each side, one row above and below, and
// spare levels 0, 6 and 7) so that the free-tile rule can read its neighbours without bounds tests.
class TBoard {
public:
    // Any (x, y, z): 0 outside the grid.
    std::uint8_t At(int x, int y, int z) const { return InGrid(x, y, z) ? cells_[Index(x, y, z)] : 0; }

    // Writes inside the grid only; a write outside is ignored, so the margin stays empty.
    void Set(int x, int y, int z, std::uint8_t value)
    {
        if (InGrid(x, y, z)) {
            cells_[Index(x, y, z)] = value;
            Touch();
        }
    }
    std::uint8_t At(const TCellPos& p) const { return At(p.X, p.Y, p.Z); }
    void Set(const TCellPos& p, std::uint8_t value) { Set(p.X, p.Y, p.Z, value); }

    void Clear()
    {
        cells_.fill(0);
        Touch();
    }

    // Changes with every write; two boards of the same version hold the same cells (a copy keeps
    // its original's version until either is written).
    std::uint64_t Version() const { return version_; }

    // Unchecked read for x in -2..37, y in -1..22, z in 0..7 (0 outside the grid, like At).
    std::uint8_t Near(int x, int y, int z) const { return cells_[Index(x, y, z)]; }

    friend bool operator==(const TBoard& a, const TBoard& b) { return a.cells_ == b.cells_; }

private:
    static constexpr int kPadX = 2;
    static constexpr int kPadY = 1;
    static constexpr int kWidth = kColumns + 2 * kPadX + 2;  // 40: x = -2..37
    static constexpr int kHeight = kRows + 2 * kPadY + 2;    // 24: y = -1..22
    static constexpr int kDepth = kLevels + 3;               // 8: z = 0..7
    static constexpr int Index(int x, int y, int z) { return (z * kHeight + (y + kPadY)) * kWidth + (x + kPadX); }
    void Touch()
    {
        static std::uint64_t writes = 0;
        version_ = ++writes;
    }
    std::array<std::uint8_t, kWidth * kHeight * kDepth> cells_{};
    std::uint64_t version_ = 0;
};
