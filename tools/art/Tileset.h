// The tileset picture: 42 glyphs with their masks in a 41 x 51 grid, the
// blank tile, the two overlays and the tile mask.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

namespace art {

// The colours the faces are drawn in.
struct Inks {
    QColor ink, red, green, blue, teal, gold;
};

// Colours of one tileset.
struct TileStyle {
    Inks inks;
    QColor faceTop, faceBottom;      // the face, a faint gradient from top to bottom
    QColor outline;                  // the one-pixel line round the tile
    QColor layerLeft, layerBottom;   // the face's own material seen on the sides
    QColor backLeft, backBottom;     // the coloured back of the tile
    double layerDepth;               // how much of the 6-pixel side is face material
    QColor overlay1, overlay1Frame;  // player 1's selection
    QColor overlay2, overlay2Frame;  // player 2, hint and colour highlight
    QColor gridLine;                 // the unused lines between grid cells
};

TileStyle clearStyle();
TileStyle darkerStyle();
TileStyle orientalStyle();

constexpr int kTileW = 46, kTileH = 56, kFaceW = 40, kFaceH = 50;
constexpr int kPictureW = 369, kPictureH = 567;

// Grid cell (column, row) of face 1..42.
QPoint faceCell(int face);

// The blank tile (46 x 56, black outside its outline) and its mask.
QImage blankTile(const TileStyle& style);
QImage tileMask();
// Face background of 40 x 50: 0 the plain face, 1 and 2 the overlays.
QImage faceBackground(const TileStyle& style, int which);

// The whole tileset picture, 369 x 567.
QImage tilesetPicture(const TileStyle& style);

}  // namespace art
