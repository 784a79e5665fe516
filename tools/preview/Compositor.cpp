/*
 * Builds finished tiles from a tileset picture and paints them over a background by clearing
 * pixels with a mask and then ORing the image in. composeTiles makes a sheet of tiles once;
 * paintBoard and faceOn take that sheet together with the tileset it came from, which they still
 * need for the masks and overlays. The pixel loop reads both images as 32-bit, so the tileset and
 * background are converted here, while callers of the three rectangle functions must pass 32-bit
 * images themselves.
 */
#include "Compositor.h"

#include "Tileset.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace preview {

namespace {

// Clips pixel by pixel against both images, so a position may be negative or a rectangle may
// overhang: those pixels are skipped and the rest stay in place.
template <typename Op>
void blit(QImage& dst, QPoint at, const QImage& src, const QRect& from, Op op)
{
    for (int y = 0; y < from.height(); ++y) {
        const int dy = at.y() + y, sy = from.top() + y;
        if (dy < 0 || dy >= dst.height() || sy < 0 || sy >= src.height()) continue;
        auto* d = reinterpret_cast<QRgb*>(dst.scanLine(dy));
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
        for (int x = 0; x < from.width(); ++x) {
            const int dx = at.x() + x, sx = from.left() + x;
            if (dx < 0 || dx >= dst.width() || sx < 0 || sx >= src.width()) continue;
            d[dx] = 0xFF000000u | (op(d[dx], s[sx]) & 0xFFFFFFu);
        }
    }
}

QImage rgb32(const QImage& img) { return img.convertToFormat(QImage::Format_RGB32); }

}  // namespace

void copyRect(QImage& dst, QPoint at, const QImage& src, const QRect& from)
{
    blit(dst, at, src, from, [](QRgb, QRgb s) { return s; });
}

void andRect(QImage& dst, QPoint at, const QImage& src, const QRect& from)
{
    blit(dst, at, src, from, [](QRgb d, QRgb s) { return d & s; });
}

void orRect(QImage& dst, QPoint at, const QImage& src, const QRect& from)
{
    blit(dst, at, src, from, [](QRgb d, QRgb s) { return d | s; });
}

QPoint faceCell(int face) { return art::faceCell(face); }

QImage composeTiles(const QImage& tilesetIn)
{
    const QImage ts = rgb32(tilesetIn);
    QImage pai(414, 280, QImage::Format_RGB32);
    pai.fill(Qt::black);
    for (int f = 1; f <= 42; ++f) {
        const QPoint c = faceCell(f);
        const QPoint at(46 * c.x(), 56 * c.y());
        // The blank tile goes down first, then the mask clears the face's shape and the face is
        // ORed in, 6 pixels right to spare the left side. Cell (2, 1) reads its face at (83, 52)
        // and its mask 312 rows lower, at (83, 364), and lands at (92, 56).
        copyRect(pai, at, ts, QRect(0, 256, 46, 56));
        andRect(pai, at + QPoint(6, 0), ts, QRect(41 * c.x() + 1, 51 * c.y() + 313, 40, 50));
        orRect(pai, at + QPoint(6, 0), ts, QRect(41 * c.x() + 1, 51 * c.y() + 1, 40, 50));
    }
    return pai;
}

QImage paintBoard(const QImage& background, const QImage& tilesetIn, const QImage& tiles, std::vector<PlacedTile> board,
                  bool large)
{
    const QImage ts = rgb32(tilesetIn);
    QImage buf = rgb32(background);
    const int L = large ? 1 : 0;
    std::set<std::tuple<int, int, int>> occupied;
    for (const auto& t : board)
        occupied.insert({t.x, t.y, t.z});
    // Lower levels come first, then right to left and top to bottom, so a tile's face covers the
    // left side of its right neighbour and the bottom side of the one above.
    std::sort(board.begin(), board.end(), [](const PlacedTile& a, const PlacedTile& b) {
        if (a.z != b.z) return a.z < b.z;
        if (a.x != b.x) return a.x > b.x;
        return a.y < b.y;
    });
    for (const auto& t : board) {
        // A level moves a tile 6 pixels right and 6 up. On a large board (2, 1, 0) lands at (50,
        // 10) and (2, 1, 1) at (56, 4).
        const int x0 = 20 * t.x + 6 * t.z - 26 + 36 * L;
        const int y0 = 25 * t.y - 6 * t.z - 40 + 25 * L;
        const QPoint c = faceCell(t.face);
        const int fx = 46 * c.x(), fy = 56 * c.y();
        // The tile half a step right in the next row is already drawn, having the larger x. A full
        // bottom strip would cover its top edge, so the strip ends after 27 pixels instead of 46:
        // 21 of plain strip, then the 6-pixel right end with its mask.
        if (occupied.count({t.x + 1, t.y + 2, t.z})) {
            andRect(buf, {x0, y0}, ts, QRect(138, 256, 46, 50));
            orRect(buf, {x0, y0}, tiles, QRect(fx, fy, 46, 50));
            copyRect(buf, {x0, y0 + 50}, tiles, QRect(fx, fy + 50, 21, 6));
            andRect(buf, {x0 + 21, y0 + 50}, ts, QRect(178, 306, 6, 6));
            orRect(buf, {x0 + 21, y0 + 50}, tiles, QRect(fx + 40, fy + 50, 6, 6));
        } else {
            andRect(buf, {x0, y0}, ts, QRect(138, 256, 46, 56));
            orRect(buf, {x0, y0}, tiles, QRect(fx, fy, 46, 56));
        }
        if (t.mark != Mark::None) {
            const QRect overlay = t.mark == Mark::First ? QRect(52, 256, 40, 50) : QRect(98, 256, 40, 50);
            // The overlay wipes out the face, so the face is masked and ORed in again on top; the
            // sides keep their look.
            copyRect(buf, {x0 + 6, y0}, ts, overlay);
            andRect(buf, {x0 + 6, y0}, ts, QRect(41 * c.x() + 1, 51 * c.y() + 313, 40, 50));
            orRect(buf, {x0 + 6, y0}, ts, QRect(41 * c.x() + 1, 51 * c.y() + 1, 40, 50));
        }
    }
    return buf;
}

QImage faceOn(const QImage& tilesetIn, const QImage& tiles, int face, int kind)
{
    const QImage ts = rgb32(tilesetIn);
    const QPoint c = faceCell(face);
    QImage out(46, 56, QImage::Format_RGB32);
    out.fill(QColor(0, 96, 96));
    andRect(out, {0, 0}, ts, QRect(138, 256, 46, 56));
    orRect(out, {0, 0}, tiles, QRect(46 * c.x(), 56 * c.y(), 46, 56));
    // Any kind other than 0 and 1 gets the second overlay.
    if (kind != 0) {
        copyRect(out, {6, 0}, ts, kind == 1 ? QRect(52, 256, 40, 50) : QRect(98, 256, 40, 50));
        andRect(out, {6, 0}, ts, QRect(41 * c.x() + 1, 51 * c.y() + 313, 40, 50));
        orRect(out, {6, 0}, ts, QRect(41 * c.x() + 1, 51 * c.y() + 1, 40, 50));
    }
    return out;
}

}  // namespace preview
