/*
 * Draws small bitmaps in software: shapes are painted enlarged, averaged down to final size, then
 * blended over a base or cut into an image and mask pair. A Sketch owns the enlarged canvas and
 * its painter, and result() ends painting before handing the canvas to downsample(). The
 * premultiplied image that comes out fits over() and cutOut(), which both rely on colour already
 * being multiplied by alpha. Path, pixel-lettering, colour-mixing and noise helpers supply
 * content, and two savers write files. The noise depends only on its arguments, so the same seed
 * repeats the same texture.
 */
#include "ArtKit.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace art {

// The painter is scaled by the same factor as the canvas, so callers draw in final-size
// coordinates. At scale 4, a point at (10, 5) lands on canvas pixel (40, 20).
Sketch::Sketch(int width, int height, int scale)
    : scale_(scale), big_(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied)
{
    big_.fill(Qt::transparent);
    painter_.begin(&big_);
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.scale(scale, scale);
    painter_.setPen(Qt::NoPen);
}

Sketch::~Sketch()
{
    // The painter must let go of big_ before the image is destroyed.
    if (painter_.isActive()) painter_.end();
}

QImage Sketch::result()
{
    // Painting has to finish before the pixels are read. Later calls give the same picture, but
    // nothing more can be drawn after the first.
    if (painter_.isActive()) painter_.end();
    return downsample(big_, scale_);
}

QImage downsample(const QImage& bigIn, int factor)
{
    // Averaging needs premultiplied colour; otherwise the hidden colour of transparent pixels
    // would tint the edges. The factor must be at least 1, and leftover columns or rows are
    // dropped: width 10 at factor 4 gives 2.
    const QImage big = bigIn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = big.width() / factor;
    const int h = big.height() / factor;
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    const int n = factor * factor;
    for (int y = 0; y < h; ++y) {
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int a = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < factor; ++sy) {
                const auto* src = reinterpret_cast<const QRgb*>(big.constScanLine(y * factor + sy)) + x * factor;
                for (int sx = 0; sx < factor; ++sx) {
                    a += qAlpha(src[sx]);
                    r += qRed(src[sx]);
                    g += qGreen(src[sx]);
                    b += qBlue(src[sx]);
                }
            }
            // Adding n / 2 rounds to nearest. At factor 4, one opaque pixel among 16 gives alpha
            // (255 + 8) / 16 = 16.
            dst[x] = qRgba((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n, (a + n / 2) / n);
        }
    }
    return out;
}

// The result is opaque and has the size of the base; where the source doesn't reach, the base
// shows unchanged.
QImage over(const QImage& baseIn, const QImage& srcIn)
{
    QImage base = baseIn.convertToFormat(QImage::Format_RGB32);
    const QImage src = srcIn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < base.height() && y < src.height(); ++y) {
        auto* d = reinterpret_cast<QRgb*>(base.scanLine(y));
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < base.width() && x < src.width(); ++x) {
            const int ia = 255 - qAlpha(s[x]);
            // Source colour is added as it is because it already contains its alpha. With source
            // red 128 at alpha 128 over red 255, the base contributes (255 * 127 + 127) / 255 =
            // 127, making 255.
            d[x] = qRgb(std::min(255, qRed(s[x]) + (qRed(d[x]) * ia + 127) / 255),
                        std::min(255, qGreen(s[x]) + (qGreen(d[x]) * ia + 127) / 255),
                        std::min(255, qBlue(s[x]) + (qBlue(d[x]) * ia + 127) / 255));
        }
    }
    return base;
}

// Mask white means see-through and black means solid; the image is black wherever the mask is
// white. The cover must be premultiplied, and the background must span at least its area.
Masked cutOut(const QImage& cover, const QImage& background, double threshold)
{
    // An edge pixel keeps at least this share of its ink, so that on an
    // overlay (not the face it was blended against) it reads as stroke, not halo.
    constexpr double kEdgeInk = 0.6;
    Masked m{QImage(cover.size(), QImage::Format_RGB32), QImage(cover.size(), QImage::Format_RGB32)};
    for (int y = 0; y < cover.height(); ++y) {
        for (int x = 0; x < cover.width(); ++x) {
            const QRgb c = cover.pixel(x, y);
            const double a = qAlpha(c) / 255.0;
            // The zero test matters when threshold is 0, since the colour is divided by alpha
            // below.
            if (a < threshold || a <= 0) {
                m.image.setPixel(x, y, qRgb(0, 0, 0));
                m.mask.setPixel(x, y, qRgb(255, 255, 255));
                continue;
            }
            // Rises from 0.6 at the threshold towards 1 at full alpha: threshold 0.5 and alpha
            // 0.75 give 0.8. The tiny minimum prevents division by zero at threshold 1.
            const double share = kEdgeInk + (1 - kEdgeInk) * (a - threshold) / std::max(1e-9, 1 - threshold);
            // Dividing by alpha recovers the full ink colour from the premultiplied one.
            const QRgb inkColour = qRgb(std::min(255, static_cast<int>(std::lround(qRed(c) / a))),
                                        std::min(255, static_cast<int>(std::lround(qGreen(c) / a))),
                                        std::min(255, static_cast<int>(std::lround(qBlue(c) / a))));
            m.image.setPixel(x, y, mixRgb(background.pixel(x, y), inkColour, std::min(1.0, share)));
            m.mask.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    return m;
}

QPainterPath textPath(const QString& text, const QString& family, double pixelSize, double cx, double cy, int weight)
{
    // Laid out large so the outlines keep their shape; scaled down afterwards.
    const double big = 200.0;
    QFont font(family);
    font.setPixelSize(static_cast<int>(big));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    QPainterPath raw;
    raw.addText(0, 0, font, text);
    const QRectF ink = raw.boundingRect();
    QTransform t;
    const double s = pixelSize / big;
    // Qt applies these in reverse order: the ink's centre moves to the origin, is scaled there,
    // then moves to (cx, cy). Centring therefore follows the visible outline, not the baseline or
    // advance width.
    t.translate(cx, cy);
    t.scale(s, s);
    t.translate(-ink.center().x(), -ink.center().y());
    return t.map(raw);
}

namespace {

// Each row string needs at least width characters, because pixelText() indexes it without checking
// its length.
struct PixelGlyph {
    int width;
    const char* rows[6];
};

const QHash<QChar, PixelGlyph>& pixelFont()
{
    static const QHash<QChar, PixelGlyph> font = {
        {'0', {4, {".XX.", "X..X", "X..X", "X..X", "X..X", ".XX."}}},
        {'1', {3, {".X.", "XX.", ".X.", ".X.", ".X.", "XXX"}}},
        {'2', {4, {".XX.", "X..X", "...X", "..X.", ".X..", "XXXX"}}},
        {'3', {4, {"XXX.", "...X", ".XX.", "...X", "...X", "XXX."}}},
        {'4', {4, {"..X.", ".XX.", "X.X.", "XXXX", "..X.", "..X."}}},
        {'5', {4, {"XXXX", "X...", "XXX.", "...X", "...X", "XXX."}}},
        {'6', {4, {".XX.", "X...", "XXX.", "X..X", "X..X", ".XX."}}},
        {'7', {4, {"XXXX", "...X", "..X.", "..X.", ".X..", ".X.."}}},
        {'8', {4, {".XX.", "X..X", ".XX.", "X..X", "X..X", ".XX."}}},
        {'9', {4, {".XX.", "X..X", "X..X", ".XXX", "...X", ".XX."}}},
        {'E', {4, {"XXXX", "X...", "XXX.", "X...", "X...", "XXXX"}}},
        {'S', {4, {".XXX", "X...", ".XX.", "...X", "...X", "XXX."}}},
        {'W', {5, {"X...X", "X...X", "X...X", "X.X.X", "X.X.X", ".X.X."}}},
        {'N', {4, {"X..X", "XX.X", "X.XX", "X..X", "X..X", "X..X"}}},
        {'R', {4, {"XXX.", "X..X", "XXX.", "X.X.", "X..X", "X..X"}}},
        {'G', {4, {".XXX", "X...", "X.XX", "X..X", "X..X", ".XXX"}}},
        {'P', {4, {"XXX.", "X..X", "XXX.", "X...", "X...", "X..."}}},
        {'h', {4, {"X...", "X...", "XXX.", "X..X", "X..X", "X..X"}}},
    };
    return font;
}

}  // namespace

// Each known glyph takes a blank column after it, and the last one is removed: "10" gives 3 + 1 +
// 4 + 1 - 1 = 8. Unknown characters take no space, matching pixelText().
int pixelTextWidth(const QString& text)
{
    int w = 0;
    for (const QChar c : text) {
        const auto it = pixelFont().constFind(c);
        if (it != pixelFont().constEnd()) w += it->width + 1;
    }
    return w > 0 ? w - 1 : 0;
}

void pixelText(QImage& img, int x, int y, const QString& text, QRgb colour, QImage* mask)
{
    for (const QChar c : text) {
        const auto it = pixelFont().constFind(c);
        if (it == pixelFont().constEnd()) continue;
        for (int row = 0; row < 6; ++row) {
            for (int col = 0; col < it->width; ++col) {
                if (it->rows[row][col] != 'X') continue;
                const int px = x + col, py = y + row;
                // Clipping tests only img, so a mask should be at least as large.
                if (!img.rect().contains(px, py)) continue;
                img.setPixel(px, py, colour);
                // Black marks the pixel solid, as in cutOut(), so lettering shows even over a
                // see-through area.
                if (mask) mask->setPixel(px, py, qRgb(0, 0, 0));
            }
        }
        x += it->width + 1;
    }
}

QPainterPath polygon(const std::vector<QPointF>& points)
{
    QPainterPath path;
    for (const QPointF& pt : points) {
        if (path.elementCount() == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Results are rounded and clamped, so t outside 0 to 1 cannot overflow a channel. Alpha is ignored
// and the result is opaque.
QRgb mixRgb(QRgb a, QRgb b, double t)
{
    auto ch = [t](int u, int v) { return std::clamp(static_cast<int>(std::lround(u + (v - u) * t)), 0, 255); };
    return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

double hashNoise(int x, int y, uint32_t seed)
{
    // Unsigned arithmetic wraps by definition, so negative coordinates are fine too.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits and divides by 2^24, so the result can be 0 but never reaches 1.
    return (h & 0xFFFFFFu) / static_cast<double>(0x1000000);
}

// Blends the hashed values of the four surrounding lattice points. Wrap counts are in cells, not
// pixels: a 64-pixel tile with cell 8 repeats seamlessly with wrap 8, and 0 disables wrapping.
double valueNoise(double x, double y, double cell, uint32_t seed, int wrapX, int wrapY)
{
    const double fx = x / cell, fy = y / cell;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const double tx = fx - ix, ty = fy - iy;
    auto at = [&](int i, int j) {
        // The second modulo handles negatives: -1 with wrap 8 becomes -1, then 7.
        if (wrapX > 0) i = ((i % wrapX) + wrapX) % wrapX;
        if (wrapY > 0) j = ((j % wrapY) + wrapY) % wrapY;
        return hashNoise(i, j, seed);
    };
    // The slope is zero at both ends, which avoids visible creases along cell borders.
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double sx = smooth(tx), sy = smooth(ty);
    const double a = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
    const double b = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
    return a + (b - a) * sy;
}

bool saveBmp(const QImage& img, const QString& path)
{
    // 24-bit: no alpha channel for the game to misread.
    return img.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
}

bool savePng(const QImage& img, const QString& path) { return img.save(path, "PNG"); }

}  // namespace art
