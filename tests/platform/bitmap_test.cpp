/*
 * Checks that Bitmap loads BMP files, refuses bad ones without losing the picture it held, and
 * takes a new size or a QImage as opaque RGB32. The loading tests build a file in memory with
 * MakeBmp, write it into the fixture's temporary folder and compare the loaded pixels with the
 * values that went in. Tests that must show the old picture surviving first load a known 2 x 1
 * picture and look at it again after the exception. The size and assignment tests need no file.
 */
#include "platform/Bitmap.h"

#include "PictureFiles.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A BMP file written byte by byte: bottom-up rows padded to 4 bytes.
// bits 8 uses palette (0x00RRGGBB entries) and pixel indexes, bits 24 the
// pixels' own colours.
QByteArray MakeBmp(int width, int height, int bits, const std::vector<QRgb>& palette,
                   const std::vector<std::uint32_t>& pixels)
{
    // Rounds a row up to a multiple of 4 bytes: 5 pixels of 24 bits are 15 bytes, and (15 + 3) / 4
    // * 4 = 16.
    const int rowBytes = ((width * bits / 8) + 3) / 4 * 4;
    const int paletteBytes = bits == 8 ? 4 * static_cast<int>(palette.size()) : 0;
    // File header, info header and palette come before the pixels: with 4 colours they start at 14
    // + 40 + 16 = 70.
    const int offset = 14 + 40 + paletteBytes;
    QByteArray a;
    a.append("BM");
    Put32(a, offset + rowBytes * height);
    Put32(a, 0);
    Put32(a, offset);
    // The info header begins with its own size. A positive height means bottom-up rows, and the 0
    // after the bit depth means no compression.
    Put32(a, 40);
    Put32(a, width);
    Put32(a, height);
    Put16(a, 1);
    Put16(a, bits);
    Put32(a, 0);
    Put32(a, rowBytes * height);
    Put32(a, 2835);
    Put32(a, 2835);
    // The number of palette entries present; with 0 here a reader would expect all 256 for 8 bits.
    Put32(a, bits == 8 ? static_cast<std::int64_t>(palette.size()) : 0);
    Put32(a, 0);
    for (QRgb c : palette) {
        a.append(static_cast<char>(qBlue(c)));
        a.append(static_cast<char>(qGreen(c)));
        a.append(static_cast<char>(qRed(c)));
        a.append('\0');
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < width; ++x) {
            // The caller gives the top row first while the outer loop starts at the bottom, so y
            // picks the row in the caller's order.
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
            if (bits == 8) {
                row.append(static_cast<char>(p));
            } else {
                row.append(static_cast<char>(qBlue(p)));
                row.append(static_cast<char>(qGreen(p)));
                row.append(static_cast<char>(qRed(p)));
            }
        }
        while (row.size() < rowBytes)
            row.append('\0');
        a.append(row);
    }
    return a;
}

class BitmapLoad : public PictureFileTest {
protected:
    // A 2 x 1 picture to hold before a failing load.
    void LoadKnownPicture(Bitmap& b)
    {
        b.LoadFromFile(Write("known.bmp", MakeBmp(2, 1, 24, {}, {0xFF112233, 0xFF445566})));
    }

    static void ExpectKnownPicture(const Bitmap& b)
    {
        // The size is settled before any pixel is read. A failing ASSERT leaves only this helper,
        // so the calling test goes on.
        ASSERT_EQ(b.Width(), 2);
        ASSERT_EQ(b.Height(), 1);
        EXPECT_EQ(b.canvas().Pixel(0, 0), 0xFF112233u);
        EXPECT_EQ(b.canvas().Pixel(1, 0), 0xFF445566u);
    }
};

TEST_F(BitmapLoad, PalettedPictureKeepsItsColoursAndSize)
{
    // qRgb sets the top byte to 0xFF, so the loaded opaque pixels can be compared with the entries
    // directly.
    const std::vector<QRgb> palette = {qRgb(0, 0, 0), qRgb(0, 128, 128), qRgb(255, 0, 0), qRgb(1, 2, 3)};
    const std::vector<std::uint32_t> idx = {0, 1, 2, 3, 3, 2, 1, 0, 1};
    Bitmap b;
    b.LoadFromFile(Write("p8.bmp", MakeBmp(3, 3, 8, palette, idx)));
    ASSERT_EQ(b.Width(), 3);
    ASSERT_EQ(b.Height(), 3);
    EXPECT_EQ(b.Image().format(), QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(b.canvas().Pixel(x, y), palette[idx[static_cast<std::size_t>(y * 3 + x)]]) << x << "," << y;
}

TEST_F(BitmapLoad, TrueColourPictureWithRowPadding)
{
    // 5 pixels of 3 bytes leave 1 byte of padding per row.
    std::vector<std::uint32_t> px;
    // Ten different colours, so a swapped row, column or channel shows: pixel 3 is (30, 252, 9).
    for (int i = 0; i < 10; ++i)
        px.push_back(qRgb(10 * i, 255 - i, i * 3));
    Bitmap b;
    b.LoadFromFile(Write("p24.bmp", MakeBmp(5, 2, 24, {}, px)));
    ASSERT_EQ(b.Width(), 5);
    ASSERT_EQ(b.Height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(b.canvas().Pixel(x, y), px[static_cast<std::size_t>(y * 5 + x)]);
}

TEST_F(BitmapLoad, MissingOrUnopenableFileIsAFileError)
{
    Bitmap b;
    LoadKnownPicture(b);
    // Opening fails in three ways: no such file, a null name, and a folder in place of a file. One
    // Bitmap goes through all of them, so the check at the end covers each.
    EXPECT_THROW(b.LoadFromFile(dir.filePath("nothing-here.bmp")), EFileOpenError);
    EXPECT_THROW(b.LoadFromFile(QString()), EFileOpenError);
    EXPECT_THROW(b.LoadFromFile(dir.path()), EFileOpenError);
    ExpectKnownPicture(b);
}

TEST_F(BitmapLoad, UnreadableContentIsAPictureError)
{
    // Its 12 byte rows need no padding, so the file has 54 bytes of headers and 48 of pixels; the
    // first 20 bytes end inside the info header.
    const QByteArray good = MakeBmp(4, 4, 24, {}, std::vector<std::uint32_t>(16, 0xFF00FF00));
    struct Case {
        const char* name;
        QByteArray data;
    };
    // The zero-sized pictures have complete headers and need no pixel data, so it is their size
    // that must be refused.
    const Case cases[] = {
        {"empty.bmp", QByteArray()},
        {"text.bmp", QByteArray("this is no picture at all")},
        {"header-only.bmp", good.left(20)},
        {"zero-width.bmp", MakeBmp(0, 4, 24, {}, {})},
        {"zero-height.bmp", MakeBmp(4, 0, 24, {}, {})},
    };
    for (const Case& c : cases) {
        Bitmap b;
        LoadKnownPicture(b);
        EXPECT_THROW(b.LoadFromFile(Write(c.name, c.data)), EInvalidPictureError) << c.name;
        ExpectKnownPicture(b);
    }
}

TEST_F(BitmapLoad, OtherPictureFormatsAreNotBitmaps)
{
    // A valid PNG under a .bmp name: a loader that took whatever Qt can decode would accept it.
    QImage png(3, 3, QImage::Format_RGB32);
    png.fill(Qt::red);
    const QString path = dir.filePath("actually-png.bmp");
    ASSERT_TRUE(png.save(path, "PNG"));
    Bitmap b;
    EXPECT_THROW(b.LoadFromFile(path), EInvalidPictureError);
}

TEST(BitmapSize, SetSizeFillsAndCanvasFollows)
{
    // (2, 1) is the last pixel of a 3 x 2 picture, so the fill has to reach the far corner.
    Bitmap b(3, 2, clTeal);
    EXPECT_EQ(b.canvas().Width(), 3);
    EXPECT_EQ(b.canvas().Pixel(2, 1), qRgb(0, 128, 128));
    // Set before the resize, to show that the canvas keeps its copy mode when the picture changes
    // size.
    b.canvas().CopyMode = TCopyMode::cmSrcPaint;
    b.SetSize(7, 5, clBlack);
    EXPECT_EQ(b.canvas().Width(), 7);
    EXPECT_EQ(b.canvas().Height(), 5);
    EXPECT_EQ(b.canvas().Pixel(6, 4), qRgb(0, 0, 0));
    EXPECT_EQ(b.canvas().CopyMode, TCopyMode::cmSrcPaint);
}

TEST(BitmapSize, AssignConvertsToOpaqueRgb32)
{
    QImage argb(2, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, qRgba(10, 20, 30, 255));
    argb.setPixel(1, 0, qRgba(40, 50, 60, 255));
    Bitmap b;
    b.Assign(argb);
    EXPECT_EQ(b.Image().format(), QImage::Format_RGB32);
    EXPECT_EQ(b.canvas().Pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(b.canvas().Pixel(1, 0), qRgb(40, 50, 60));
}

TEST(BitmapSize, AssignGivesTheSameOpaquePixelsFromEveryFormat)
{
    // Four pixels, one with a top byte that is not 0xFF; each source format keeps their RGB.
    const QRgb colours[4] = {0xFF102030u, 0x00405060u, 0xFFFFFFFFu, 0x7F000000u};
    QImage rgb32(4, 1, QImage::Format_RGB32);
    // Written straight into the scan line so that the top bytes 0x00 and 0x7F really get into the
    // source; setPixel would turn them into 0xFF.
    auto* row = reinterpret_cast<QRgb*>(rgb32.scanLine(0));
    std::copy(std::begin(colours), std::end(colours), row);
    QImage indexed(4, 1, QImage::Format_Indexed8);
    indexed.setColorTable({0xFF102030u, 0xFF405060u, 0xFFFFFFFFu, 0xFF000000u});
    // In an indexed image setPixel takes a palette index, so pixel x refers to entry x.
    for (int x = 0; x < 4; ++x)
        indexed.setPixel(x, 0, static_cast<uint>(x));
    QImage opaque(4, 1, QImage::Format_ARGB32);
    for (int x = 0; x < 4; ++x)
        opaque.setPixel(x, 0, colours[x] | 0xFF000000u);
    // With alpha 0xFF premultiplying changes nothing, so the last source still has the same RGB as
    // the others.
    const QImage sources[] = {rgb32, indexed, opaque, opaque.convertToFormat(QImage::Format_RGB888),
                              opaque.convertToFormat(QImage::Format_ARGB32_Premultiplied)};
    for (const QImage& source : sources) {
        SCOPED_TRACE(static_cast<int>(source.format()));
        Bitmap b;
        b.Assign(source);
        ASSERT_EQ(b.Image().format(), QImage::Format_RGB32);
        // The expected value is the colour made opaque: 0x00405060 must come out as 0xFF405060.
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(b.canvas().Pixel(x, 0), colours[x] | 0xFF000000u) << x;
    }
    // The source itself is left as it was.
    EXPECT_EQ(reinterpret_cast<const QRgb*>(rgb32.constScanLine(0))[1], 0x00405060u);
}

TEST(BitmapSize, AssignSharesAPictureThatNeedsNoChange)
{
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(0xFF336699u);
    Bitmap b;
    b.Assign(picture);
    // Equal addresses mean that the pixels are shared, not copied. constBits is needed here
    // because bits would detach the image and give it a copy of its own.
    EXPECT_EQ(b.Image().constBits(), picture.constBits());
    // Drawing into the bitmap leaves the source alone.
    b.canvas().Brush.Color = clBlack;
    b.canvas().FillRect(TRect{0, 0, 2, 2});
    EXPECT_EQ(picture.pixel(0, 0), 0xFF336699u);
    EXPECT_EQ(b.canvas().Pixel(0, 0), 0xFF000000u);
}

}  // namespace
