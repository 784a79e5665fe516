/*
 * Paints the tile pictures pixel by pixel and lays them out on one sheet. A TileStyle supplies
 * colours and the side split; drawTile turns it into a shaded tile using the geometry of inFace
 * and sideDepth, which tileMask also uses, so tile and mask agree to the pixel. tilesetPicture is
 * the end of the path: it rules a grid, sets each glyph and its mask in matching cells, and puts
 * the whole tile, the two overlay faces and the tile mask in a band between the two grids.
 */
#include "Tileset.h"

#include "ArtKit.h"
#include "Faces.h"
#include "draw/FaceXY.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

Inks classicInks()
{
    // Values are matched to the fields of Inks by position, so their order must follow that
    // struct.
    return {QColor(22, 30, 72),  QColor(198, 24, 30), QColor(0, 122, 64),
            QColor(24, 80, 172), QColor(20, 96, 128), QColor(226, 166, 24)};
}

// Lacquer and indigo for the theme: vermilion, jade, deep blue.
Inks orientalInks()
{
    return {QColor(40, 20, 64),  QColor(214, 52, 26), QColor(0, 118, 96),
            QColor(44, 52, 156), QColor(26, 90, 110), QColor(214, 150, 30)};
}

}  // namespace

TileStyle clearStyle()
{
    TileStyle s;
    s.inks = classicInks();
    s.faceTop = QColor(253, 251, 242);
    s.faceBottom = QColor(241, 235, 216);
    s.outline = QColor(52, 44, 36);
    s.layerLeft = QColor(226, 218, 196);
    s.layerBottom = QColor(204, 194, 168);
    s.backLeft = QColor(40, 140, 104);
    s.backBottom = QColor(26, 106, 78);
    // Sides run to a depth of 6, so 3.0 gives the upper layer and the back half each.
    s.layerDepth = 3.0;
    s.overlay1 = QColor(255, 226, 128);
    s.overlay1Frame = QColor(222, 150, 16);
    s.overlay2 = QColor(186, 230, 244);
    s.overlay2Frame = QColor(36, 132, 196);
    // Used for the ruling of the sheet; drawTile takes nothing from it.
    s.gridLine = QColor(90, 90, 90);
    return s;
}

TileStyle darkerStyle()
{
    TileStyle s;
    s.inks = classicInks();
    s.faceTop = QColor(226, 215, 186);
    s.faceBottom = QColor(208, 194, 160);
    s.outline = QColor(30, 22, 14);
    s.layerLeft = QColor(188, 174, 142);
    s.layerBottom = QColor(164, 150, 118);
    s.backLeft = QColor(128, 70, 32);
    s.backBottom = QColor(98, 50, 22);
    s.layerDepth = 3.0;
    s.overlay1 = QColor(240, 200, 96);
    s.overlay1Frame = QColor(176, 110, 8);
    s.overlay2 = QColor(160, 206, 220);
    s.overlay2Frame = QColor(24, 104, 156);
    s.gridLine = QColor(90, 90, 90);
    return s;
}

TileStyle orientalStyle()
{
    TileStyle s;
    s.inks = orientalInks();
    s.faceTop = QColor(246, 238, 220);
    s.faceBottom = QColor(234, 222, 196);
    s.outline = QColor(44, 10, 10);
    s.layerLeft = QColor(222, 206, 176);
    s.layerBottom = QColor(198, 180, 148);
    s.backLeft = QColor(168, 34, 36);
    s.backBottom = QColor(128, 20, 26);
    s.layerDepth = 3.0;
    s.overlay1 = QColor(250, 212, 150);
    s.overlay1Frame = QColor(200, 118, 24);
    s.overlay2 = QColor(176, 228, 206);
    s.overlay2Frame = QColor(24, 128, 96);
    s.gridLine = QColor(90, 90, 90);
    return s;
}

// Turns the table's pixel offsets into a column (x) and row (y): an entry of X 80, Y 150 gives
// cell (2, 3). The index is not checked, so callers must pass a face that the table holds.
QPoint faceCell(int face)
{
    // The game's own table, in its 40 x 50 form: the pictures never run the game's rescale.
    return {FaceXY[face].X / 40, FaceXY[face].Y / 50};
}

namespace {

// The face in tile pixels, with slightly rounded corners.
constexpr double kLeft = 6, kTop = 0, kRight = 46, kBottom = 50, kRadius = 2.5;

// Distance outside the face (0 inside) and the outward normal there.
bool inFace(double x, double y, double* nx = nullptr, double* ny = nullptr)
{
    // Clamping finds the nearest point of the core, the face shrunk by the radius on each side. A
    // point belongs to the face if it lies within the radius of that core, which rounds the
    // corners. The normal points away from the core and is zero inside it.
    const double cx = std::clamp(x, kLeft + kRadius, kRight - kRadius);
    const double cy = std::clamp(y, kTop + kRadius, kBottom - kRadius);
    const double dx = x - cx, dy = y - cy;
    if (nx && ny) {
        const double len = std::hypot(dx, dy);
        *nx = len > 0 ? dx / len : 0;
        *ny = len > 0 ? dy / len : 0;
    }
    return x >= kLeft && x < kRight && y >= kTop && y < kBottom && dx * dx + dy * dy <= kRadius * kRadius;
}

// How far (0..6) a pixel lies down-left of the face: 0 on the face, -1 off the tile.
double sideDepth(int px, int py)
{
    // Walks up and to the right from the pixel centre in steps of 0.05 until it meets the face.
    // Pixel (5, 25) starts at x 5.5 and reaches the left edge at 6 after 0.5; pixel (0, 25) needs
    // 5.5.
    for (int i = 0; i <= 120; ++i) {
        const double t = i * 0.05;
        if (inFace(px + 0.5 + t, py + 0.5 - t)) return t;
    }
    return -1;
}

// Expects 0 for the plain tile, 1 or 2 for an overlay. Pixels off the tile keep the black fill.
QImage drawTile(const TileStyle& s, int which)
{
    const QColor top = which == 1 ? s.overlay1 : which == 2 ? s.overlay2 : s.faceTop;
    const QColor bottom = which == 1   ? mix(s.overlay1, s.outline, 0.04)
                          : which == 2 ? mix(s.overlay2, s.outline, 0.04)
                                       : s.faceBottom;
    const QColor frame = which == 1 ? s.overlay1Frame : s.overlay2Frame;

    QImage img(kTileW, kTileH, QImage::Format_RGB32);
    img.fill(Qt::black);
    double depth[kTileH][kTileW];
    for (int y = 0; y < kTileH; ++y)
        for (int x = 0; x < kTileW; ++x)
            depth[y][x] = sideDepth(x, y);
    // Positions beyond the image count as off the tile, so tile pixels on the image border get the
    // outline too.
    auto on = [&](int x, int y) { return x >= 0 && y >= 0 && x < kTileW && y < kTileH && depth[y][x] >= 0; };

    for (int y = 0; y < kTileH; ++y) {
        for (int x = 0; x < kTileW; ++x) {
            const double t = depth[y][x];
            if (t < 0) continue;
            QColor c;
            // Must stay the first case: past it all four neighbours are known to be on the tile,
            // which keeps the depth lookups for the creases within the array.
            if (!on(x - 1, y) || !on(x + 1, y) || !on(x, y - 1) || !on(x, y + 1)) {
                c = s.outline;
            } else if (t == 0) {
                // Face coordinates run from 0 to 39 across and 0 to 49 down, so the gradient
                // reaches the bottom colour exactly in the last row.
                const int fx = x - 6, fy = y;
                c = mix(top, bottom, fy / 49.0);
                // A neighbour with positive depth is on the side, so this pixel is on the fold
                // between face and side.
                const bool creaseLeft = depth[y][x - 1] > 0, creaseBottom = depth[y + 1][x] > 0;
                if (creaseLeft || creaseBottom)
                    c = mix(c, s.outline, 0.22);
                else if (fy == 1)
                    c = mix(c, Qt::white, 0.7);
                else if (fx == 38)
                    c = mix(c, s.outline, 0.10);
                else if (fy == 2 || fx == 1)
                    c = mix(c, Qt::white, 0.35);
                if (which != 0 && !creaseLeft && !creaseBottom) {
                    // Counts inward from the rectangle 1..38 by 1..48: fx 1 gives ring 0, the full
                    // frame colour, and fx 2 gives ring 1, the softened line. Both replace the
                    // highlights set above.
                    const int ring = std::min({fx - 1, fy - 1, 38 - fx, 48 - fy});
                    if (ring == 0)
                        c = frame;
                    else if (ring == 1)
                        c = mix(frame, top, 0.45);
                }
            } else {
                double nx = 0, ny = 0;
                // Asks for the normal where the walk from this pixel met the face, so the side is
                // shaded by the edge it hangs from.
                inFace(x + 0.5 + t, y + 0.5 - t, &nx, &ny);
                double wl = std::max(0.0, -nx), wb = std::max(0.0, ny);
                // Without a left or downward part the division below would be 0 / 0; such pixels
                // count as left side.
                if (wl + wb <= 0) wl = 1;
                // 0 is pure left and 1 pure bottom, with a smooth turn round the corner: a normal
                // of (-0.6, 0.8) gives 0.64.
                const double share = wb * wb / (wl * wl + wb * wb);
                const bool layer = t <= s.layerDepth;
                c = layer ? mix(s.layerLeft, s.layerBottom, share) : mix(s.backLeft, s.backBottom, share);
                // Darkens the last unit of the layer and lightens the first of the back, to mark
                // the seam. With layerDepth 3, halfway down the left side, that is x 3 (depth 2.5)
                // and x 2 (depth 3.5).
                if (layer && t > s.layerDepth - 1.0) c = mix(c, s.outline, 0.12);
                if (!layer && t < s.layerDepth + 1.0) c = mix(c, Qt::white, 0.12);
            }
            img.setPixel(x, y, c.rgb());
        }
    }
    return img;
}

}  // namespace

QImage blankTile(const TileStyle& style) { return drawTile(style, 0); }

// Black where the tile is, white around it.
QImage tileMask()
{
    QImage m(kTileW, kTileH, QImage::Format_RGB32);
    for (int y = 0; y < kTileH; ++y)
        for (int x = 0; x < kTileW; ++x)
            m.setPixel(x, y, sideDepth(x, y) >= 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return m;
}

// The crop starts at x 6, the left edge of the face, and so leaves out the side strip.
QImage faceBackground(const TileStyle& style, int which) { return drawTile(style, which).copy(6, 0, kFaceW, kFaceH); }

QImage tilesetPicture(const TileStyle& style)
{
    QImage pic(kPictureW, kPictureH, QImage::Format_RGB32);
    pic.fill(Qt::black);
    QPainter p(&pic);
    p.setPen(style.gridLine);
    // Cells repeat every 41 by 51 pixels, the ruled line included. The upper grid holds pictures,
    // the one from y 312 their masks; the verticals stop at 255 to leave the band between them
    // free.
    for (int c = 0; c <= 8; ++c) {
        p.drawLine(41 * c, 0, 41 * c, 255);
        p.drawLine(41 * c, 312, 41 * c, kPictureH - 1);
    }
    p.drawLine(0, 255, kPictureW - 1, 255);
    for (int r = 0; r <= 4; ++r) {
        p.drawLine(0, 51 * r, kPictureW - 1, 51 * r);
        p.drawLine(0, 312 + 51 * r, kPictureW - 1, 312 + 51 * r);
    }
    // Empty cells: nothing to draw, so their masks let everything through.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 9; ++c)
            p.fillRect(41 * c + 1, 51 * r + 313, kFaceW, kFaceH, Qt::white);

    const QImage plain = faceBackground(style, 0);
    // Runs after the white fill so that the glyph masks replace it. Cell (2, 3) puts the picture
    // at (83, 154) and its mask 312 lower, at (83, 466).
    for (int face = 1; face <= 42; ++face) {
        const QPoint cell = faceCell(face);
        const Masked g = faceGlyph(face, plain, style.inks);
        p.drawImage(41 * cell.x() + 1, 51 * cell.y() + 1, g.image);
        p.drawImage(41 * cell.x() + 1, 51 * cell.y() + 313, g.mask);
    }
    p.drawImage(0, 256, blankTile(style));
    p.drawImage(52, 256, faceBackground(style, 1));
    p.drawImage(98, 256, faceBackground(style, 2));
    p.drawImage(138, 256, tileMask());
    // The painter must let go of the image before it is returned, since p itself is destroyed only
    // after the return value is made.
    p.end();
    return pic;
}

}  // namespace art
