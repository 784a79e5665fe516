// A faithful stand-in for the game's masked drawing, so the pictures can be
// judged as the board will show them: dest := (dest AND mask) OR image.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <vector>

namespace preview {

void copyRect(QImage& dst, QPoint at, const QImage& src, const QRect& from);
void andRect(QImage& dst, QPoint at, const QImage& src, const QRect& from);
void orRect(QImage& dst, QPoint at, const QImage& src, const QRect& from);

// The 42 tile images of 46 x 56, composed from a tileset picture as the game does.
QImage composeTiles(const QImage& tileset);

enum class Mark { None, First, Second };

struct PlacedTile {
    int x, y, z;  // 0-based column, row, level
    int face;     // 1..42
    Mark mark = Mark::None;
};

// Paints tiles in the game's order onto a copy of the background.
QImage paintBoard(const QImage& background, const QImage& tileset, const QImage& tiles, std::vector<PlacedTile> board,
                  bool large = true);

// One face on the plain face (kind 0) or on an overlay (kind 1, 2).
QImage faceOn(const QImage& tileset, const QImage& tiles, int face, int kind);

QPoint faceCell(int face);

}  // namespace preview
