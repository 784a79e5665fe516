/*
 * Maps each face number 1..42 to a point on a grid of pictures, 40 pixels apart across and 50
 * down; entry 0 is unused. RescaleFaceXY converts the table in place to a 46 by 56 grid.
 */
#include "draw/FaceXY.h"

// Row 0 dots, row 1 bamboos, row 2 craks; row 3 seasons then winds; row 4
// flowers then dragons.
std::array<TFacePoint, kFaceCount + 1> FaceXY = {{
    {0, 0},
    // 1-9 craks
    {0, 100},
    {40, 100},
    {80, 100},
    {120, 100},
    {160, 100},
    {200, 100},
    {240, 100},
    {280, 100},
    {320, 100},
    // 10-18 bamboos
    {0, 50},
    {40, 50},
    {80, 50},
    {120, 50},
    {160, 50},
    {200, 50},
    {240, 50},
    {280, 50},
    {320, 50},
    // 19-27 dots
    {0, 0},
    {40, 0},
    {80, 0},
    {120, 0},
    {160, 0},
    {200, 0},
    {240, 0},
    {280, 0},
    {320, 0},
    // 28-31 flowers
    {0, 200},
    {40, 200},
    {80, 200},
    {120, 200},
    // 32-35 seasons
    {0, 150},
    {40, 150},
    {80, 150},
    {120, 150},
    // 36-38 dragons
    {160, 200},
    {200, 200},
    {240, 200},
    // 39-42 winds
    {160, 150},
    {200, 150},
    {240, 150},
    {280, 150},
}};

void RescaleFaceXY()
{
    // A second pass would corrupt the table: 320 becomes 368, which would then become 414.
    static bool done = false;
    if (done) return;
    done = true;
    for (int f = 1; f <= kFaceCount; ++f) {
        // Dividing first recovers the picture's column number: 320 / 40 = 8, then 8 * 46 = 368.
        FaceXY[f].X = static_cast<std::uint16_t>(FaceXY[f].X / 40 * 46);
        FaceXY[f].Y = static_cast<std::uint16_t>(FaceXY[f].Y / 50 * 56);
    }
}
