#include "platform/Bitmap.h"

#include <algorithm>

namespace {

// RGB32 must carry 0xFF in the top byte for AND and OR to stay exact. Rows that
// have it already are only read, so a picture in that form stays shared
// instead of being copied.
QImage ToRgb32(const QImage& picture)
{
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    const int width = out.width();
    const auto opaque = [](QRgb p) { return (p & 0xFF000000u) == 0xFF000000u; };
    for (int y = 0; y < out.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(out.constScanLine(y));
        if (std::all_of(row, row + width, opaque)) continue;
        auto* pixels = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x)
            pixels[x] |= 0xFF000000u;
    }
    return out;
}

}  // namespace

Bitmap::Bitmap(int width, int height, TColor fill) : cv(img) { SetSize(width, height, fill); }

void Bitmap::SetSize(int width, int height, TColor fill)
{
    img = QImage(width, height, QImage::Format_RGB32);
    img.fill(ColorToRgb(fill));
}

void Bitmap::Assign(const QImage& picture) { img = ToRgb32(picture); }

void Bitmap::LoadFromFile(const QString& fileName) { img = ToRgb32(ReadBmpFile(fileName)); }
