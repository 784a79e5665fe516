#pragma once

// Where each face's tile image lies in Pai, and so which glyph cell of the
// tileset picture it is cut from.

#include <array>
#include <cstdint>

constexpr int kFaceCount = 42;

struct TFacePoint {
    std::uint16_t X = 0;
    std::uint16_t Y = 0;
};

// Entries 1..42 (0 unused). Written on a 40 x 50 grid; RescaleFaceXY turns
// them into the 46 x 56 positions of Pai, which are the only ones ever used.
extern std::array<TFacePoint, kFaceCount + 1> FaceXY;

// x div 40 * 46, y div 50 * 56, in place. Runs once per process: a second
// rescale would move column 8 off the image.
void RescaleFaceXY();
