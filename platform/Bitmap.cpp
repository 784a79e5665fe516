#include "platform/Bitmap.h"


namespace {

// RGB32 must carry 0xFF in the top byte for AND and OR to stay exact.
QImage ToRgb32(const QImage& picture)
{
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            row[x] |= 0xFF000000u;
    }
    return out;
}

} // namespace

Bitmap::Bitmap(int width, int height, TColor fill) : cv(img)
{
    SetSize(width, height, fill);
}

void Bitmap::SetSize(int width, int height, TColor fill)
{
    img = QImage(width, height, QImage::Format_RGB32);
    img.fill(ColorToRgb(fill));
}

void Bitmap::Assign(const QImage& picture)
{
    img = ToRgb32(picture);
}

void Bitmap::LoadFromFile(const QString& fileName)
{
    img = ToRgb32(ReadBmpFile(fileName));
}
