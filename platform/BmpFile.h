#pragma once

// Reading BMP files: every picture of the game comes through here.

#include <QImage>
#include <QString>

#include <stdexcept>

// The file opened but holds no usable bitmap: garbled, not a BMP, of zero width
// or height, or holding fewer pixels than its header promises.
class EInvalidPictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The picture in a BMP file (core, info, V4 or V5 header; 1, 4, 8, 16, 24 or
// 32 bits; uncompressed, bit fields, RLE4 or RLE8). Reads no more of the file
// than its header says the picture takes. Throws EFileOpenError when the file
// cannot be opened, EInvalidPictureError when it is not a whole picture: data
// shorter than the header says, or an RLE stream that ends before its
// end-of-bitmap mark. Pixels an RLE stream skips take palette colour 0.
QImage ReadBmpFile(const QString& fileName);
