/*
 * Draws on a QImage of 32-bit pixels by writing scan lines directly, and turns to QPainter just
 * for wide lines and text. Both Draw overloads end in CopyRect, which clips once and then moves,
 * ANDs or ORs whole rows. LineTo starts at the stored pen position and picks the thin or the wide
 * routine by pen width. Rectangle is built from FillRect plus SetPixel or LineTo, and TextOut also
 * uses FillRect for its background. Coordinates outside the picture are clipped or skipped, so
 * callers may pass positions partly or wholly off it.
 */
#include "platform/Canvas.h"

#include "platform/Bitmap.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

QRgb* Row(QImage& image, int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); }

const QRgb* Row(const QImage& image, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); }

// d[i] := d[i] AND s[i] (or OR), four pixels at a time in a vector
// register; memcpy keeps the loads free of alignment and aliasing rules.
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));

// And is a template argument, so the choice of operator is made at compile time and costs nothing
// per pixel. Each group of four is loaded whole before it is stored, so a source further right in
// the same row still works.
template <bool And>
void CombineRow(QRgb* d, const QRgb* s, int n)
{
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Pixels4 a;
        Pixels4 b;
        std::memcpy(&a, d + i, sizeof a);
        std::memcpy(&b, s + i, sizeof b);
        if constexpr (And)
            a &= b;
        else
            a |= b;
        std::memcpy(d + i, &a, sizeof a);
    }
    // The last one to three pixels: with n = 10 the vector loop handles 0 to 7 and this one 8 and
    // 9.
    for (; i < n; ++i)
        d[i] = And ? d[i] & s[i] : d[i] | s[i];
}

// The same from the right end, for a source just left of its destination in one row.
template <bool And>
void CombineRowBackwards(QRgb* d, const QRgb* s, int n)
{
    // Going left to right here would read pixels this same call has already combined.
    for (int i = n - 1; i >= 0; --i)
        d[i] = And ? d[i] & s[i] : d[i] | s[i];
}

QFont MakeFont(const TFont& f)
{
    QFont font(f.Name);
    // Points become pixels at 96 per inch: size 8 gives 8 * 96 / 72 = 10.67, rounded to 11. The
    // floor of 1 is there because Qt accepts only pixel sizes above zero.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.Size * 96.0 / 72.0))));
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace

void Canvas::CopyRect(const TRect& dest, const Canvas& source, const TRect& srcRect)
{
    // Copies are never stretched; unequal sizes throw before a pixel is touched.
    if (dest.Width() != srcRect.Width() || dest.Height() != srcRect.Height())
        throw std::invalid_argument("CopyRect needs rectangles of equal size");
    const QImage& src = *source.img;
    QImage& dst = *img;
    if (src.isNull() || dst.isNull()) return;

    // Clip in destination coordinates against both pictures at once.
    const int shiftX = srcRect.Left - dest.Left;
    const int shiftY = srcRect.Top - dest.Top;
    // Source column = destination column + shiftX, so the source's left edge lies at -shiftX. With
    // dest.Left = -10 and srcRect.Left = 0, shiftX is 10 and left becomes 0, which reads source
    // column 10.
    const int left = std::max({dest.Left, 0, -shiftX});
    const int top = std::max({dest.Top, 0, -shiftY});
    const int right = std::min({dest.Right, dst.width(), src.width() - shiftX});
    const int bottom = std::min({dest.Bottom, dst.height(), src.height() - shiftY});
    if (left >= right || top >= bottom) return;
    const int n = right - left;

    // Take the writable pointer first: it may detach a shared picture.
    uchar* dBits = dst.bits();
    // Read after bits(): when source and destination are one image, both pointers then name the
    // same memory, and the overlap tests below rely on that.
    const uchar* sBits = src.constBits();
    const qsizetype dStride = dst.bytesPerLine();
    const qsizetype sStride = src.bytesPerLine();
    auto dRow = [&](int y) { return reinterpret_cast<QRgb*>(dBits + y * dStride) + left; };
    auto sRow = [&](int y) { return reinterpret_cast<const QRgb*>(sBits + (y + shiftY) * sStride) + left + shiftX; };

    // n equal to both widths means both sides start at column 0, so the block may include the row
    // padding. memmove also copes with a vertical shift within one picture.
    if (CopyMode == TCopyMode::cmSrcCopy && n == dst.width() && n == src.width() && dStride == sStride) {
        // Whole rows on both sides: one block.
        std::memmove(dRow(top), sRow(top), static_cast<std::size_t>(dStride * (bottom - top)));
        return;
    }
    // Within one picture, walk rows away from the overlap.
    const bool upwards = sBits == dBits && shiftY < 0;
    // Matters for AND and OR alone, since memmove handles overlap within a row itself.
    const bool leftwards = sBits == dBits && shiftY == 0 && shiftX < 0;
    for (int k = 0; k < bottom - top; ++k) {
        const int y = upwards ? bottom - 1 - k : top + k;
        const QRgb* s = sRow(y);
        QRgb* d = dRow(y);
        switch (CopyMode) {
        case TCopyMode::cmSrcCopy: std::memmove(d, s, sizeof(QRgb) * static_cast<std::size_t>(n)); break;
        case TCopyMode::cmSrcAnd: leftwards ? CombineRowBackwards<true>(d, s, n) : CombineRow<true>(d, s, n); break;
        case TCopyMode::cmSrcPaint: leftwards ? CombineRowBackwards<false>(d, s, n) : CombineRow<false>(d, s, n); break;
        }
    }
}

void Canvas::Draw(int x, int y, const Canvas& picture)
{
    CopyRect(Rect(x, y, x + picture.Width(), y + picture.Height()), picture,
             Rect(0, 0, picture.Width(), picture.Height()));
}

void Canvas::Draw(int x, int y, const Bitmap& picture) { Draw(x, y, picture.canvas()); }

void Canvas::MoveTo(int x, int y)
{
    penX = x;
    penY = y;
}

void Canvas::LineTo(int x, int y)
{
    // Width 0 or less also counts as a thin pen.
    if (Pen.Width <= 1)
        ThinPenLine(penX, penY, x, y);
    else
        WidePenLine(penX, penY, x, y);
    penX = x;
    penY = y;
}

// Bresenham's line for all directions, err weighing the x step against the y step. From (0,0) to
// (3,1) it sets (0,0), (1,0) and (2,1) and stops on reaching (3,1), so equal end points draw
// nothing.
void Canvas::ThinPenLine(int x0, int y0, int x1, int y1)
{
    const QRgb c = ColorToRgb(Pen.Color);
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        SetPixel(x0, y0, c);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::WidePenLine(int x0, int y0, int x1, int y1)
{
    if (img->isNull()) return;
    QPainter p(img);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor::fromRgb(ColorToRgb(Pen.Color)));
    pen.setWidth(Pen.Width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    // The half pixel aims the line at pixel centres. Round caps reach past both ends, so unlike
    // the thin line this one covers its end point.
    p.drawLine(QPointF(x0 + 0.5, y0 + 0.5), QPointF(x1 + 0.5, y1 + 0.5));
}

// Paints whatever Brush.Style says; callers that honour a clear brush test it first.
void Canvas::FillRect(const TRect& r)
{
    const int left = std::max(r.Left, 0);
    const int top = std::max(r.Top, 0);
    const int right = std::min(r.Right, Width());
    const int bottom = std::min(r.Bottom, Height());
    const QRgb c = ColorToRgb(Brush.Color);
    // The max turns a reversed horizontal range into an empty one.
    for (int y = top; y < bottom; ++y)
        std::fill(Row(*img, y) + left, Row(*img, y) + std::max(left, right), c);
}

void Canvas::Rectangle(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top) return;
    if (Brush.Style == TBrushStyle::bsSolid) FillRect(Rect(left, top, right, bottom));
    if (Pen.Width <= 1) {
        const QRgb c = ColorToRgb(Pen.Color);
        // Right and bottom are exclusive, so the outline runs along right - 1 and bottom - 1,
        // inside the filled area.
        for (int x = left; x < right; ++x) {
            SetPixel(x, top, c);
            SetPixel(x, bottom - 1, c);
        }
        for (int y = top; y < bottom; ++y) {
            SetPixel(left, y, c);
            SetPixel(right - 1, y, c);
        }
        return;
    }
    // LineTo moves the pen, so its position is put back afterwards; the thin branch never touches
    // it.
    const int saveX = penX;
    const int saveY = penY;
    MoveTo(left, top);
    LineTo(right - 1, top);
    LineTo(right - 1, bottom - 1);
    LineTo(left, bottom - 1);
    LineTo(left, top);
    MoveTo(saveX, saveY);
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    if (img->isNull() || text.isEmpty()) return;
    const QFont font = MakeFont(Font);
    const QFontMetrics fm(font);
    if (Brush.Style == TBrushStyle::bsSolid) FillRect(Rect(x, y, x + fm.horizontalAdvance(text), y + fm.height()));
    QPainter p(img);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(font);
    p.setPen(QColor::fromRgb(ColorToRgb(Font.Color)));
    // drawText places the baseline, so the ascent is added to make y the top of the cell.
    p.drawText(QPoint(x, y + fm.ascent()), text);
}

int Canvas::TextWidth(const QString& text) const { return QFontMetrics(MakeFont(Font)).horizontalAdvance(text); }

int Canvas::TextHeight(const QString&) const { return QFontMetrics(MakeFont(Font)).height(); }

QRgb Canvas::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
    // The const view selects constScanLine, so reading never detaches a shared image.
    return Row(std::as_const(*img), y)[x];
}

void Canvas::SetPixel(int x, int y, QRgb value)
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    Row(*img, y)[x] = value;
}
