#pragma once

// An off-screen picture with its canvas, loaded from a BMP file or sized by
// hand. Always Format_RGB32, so the raster operations work bit for bit.

#include "platform/BmpFile.h"
#include "platform/Canvas.h"
#include "platform/FileRead.h"

#include <QImage>
#include <QString>

class Bitmap {
public:
    Bitmap() : cv(img) {}
    // Filled with fill.
    Bitmap(int width, int height, TColor fill = clWhite);
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // Resizes and fills with fill. The canvas settings stay.
    void SetSize(int width, int height, TColor fill = clWhite);
    // Takes a copy of picture, converted to RGB32.
    void Assign(const QImage& picture);

    // Loads a BMP file (ReadBmpFile). On an error the picture held before
    // stays unchanged.
    void LoadFromFile(const QString& fileName);

    int Width() const { return img.width(); }
    int Height() const { return img.height(); }
    bool Empty() const { return img.isNull(); }

    Canvas& canvas() { return cv; }
    const Canvas& canvas() const { return cv; }
    QImage& Image() { return img; }
    const QImage& Image() const { return img; }

private:
    QImage img;
    Canvas cv;
};
