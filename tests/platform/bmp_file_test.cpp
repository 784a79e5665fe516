// Pictures cut short are refused in every header, depth and compression the reader takes.
#include "platform/Bitmap.h"

#include "PictureFiles.h"
#include "tests/BytesRead.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Sizes of the info headers in bytes. Each header starts with its size, and that is how a reader
// tells them apart.
enum : int { kCore = 12, kInfo = 40, kV4 = 108, kV5 = 124 };
// Values of the compression field, written into the header as they stand.
enum : int { kRgb = 0, kRle8 = 1, kRle4 = 2, kFields = 3 };
constexpr int kW = 5, kH = 3;

// The remainders keep a full 256 colour palette within a byte, and qRgb itself keeps only the low
// byte of i * 7. Entry 10 is (400 % 256, 255 - 300 % 256, 70) = (144, 211, 70).
QRgb PaletteColour(int i) { return qRgb(i * 40 % 256, 255 - i * 30 % 256, i * 7); }

// One combination of header size, bit depth and compression, from which Head, Rows and Expected
// derive the file and the pixels it must give.
struct Kind {
    const char* what;
    int header;
    int bits;
    int compression;
};

// A core header has no field for the number of colours, so its palette must be full: 16 entries at
// 4 bits. The other headers state the number, and here stop at 6 to try a short palette; 1 bit
// still gives 2. Above 8 bits there is no palette.
int Colours(const Kind& s) { return s.bits <= 8 ? (s.header == kCore ? 1 << s.bits : std::min(1 << s.bits, 6)) : 0; }

// The masks of the bit-field pictures: 5-5-5 in 16 bits, 8-8-8 in 32.
std::vector<std::uint32_t> Masks(int bits)
{
    if (bits == 16) return {0x7C00, 0x03E0, 0x001F};
    return {0xFF0000, 0x00FF00, 0x0000FF};
}

// File header, info header of its kind, masks and palette; the pixel
// data follows at once.
QByteArray Head(const Kind& s, qint64 pixelBytes, int width = kW, int height = kH)
{
    // Only the 40 byte header has its three masks behind it, 12 bytes in all; V4 and V5 hold them
    // inside.
    const bool separateMasks = s.header == kInfo && s.compression == kFields;
    const int entry = s.header == kCore ? 3 : 4;
    // Two examples: 16 bit fields with the info header start their pixels at 14 + 40 + 12 = 66, a
    // 4 bit core picture at 14 + 12 + 16 * 3 = 74.
    const int offset = 14 + s.header + (separateMasks ? 12 : 0) + Colours(s) * entry;
    QByteArray a("BM");
    Put32(a, offset + pixelBytes);
    Put32(a, 0);
    Put32(a, offset);
    Put32(a, s.header);
    // The core header stores width and height in 16 bits and ends after the bit depth: 4 + 4 * 2 =
    // 12 bytes.
    if (s.header == kCore) {
        Put16(a, width);
        Put16(a, height);
        Put16(a, 1);
        Put16(a, s.bits);
    } else {
        Put32(a, width);
        Put32(a, height);
        Put16(a, 1);
        Put16(a, s.bits);
        Put32(a, s.compression);
        Put32(a, pixelBytes);
        Put32(a, 2835);
        Put32(a, 2835);
        Put32(a, s.bits <= 8 ? Colours(s) : 0);
        Put32(a, 0);
        // The larger headers begin with the same 40 bytes. V4 adds 16 bytes of masks, 4 of colour
        // space and 48 of zeros, which makes 108, and V5 another 16, which makes 124. These sums
        // must match the size written above, or the palette and pixels would not lie where the
        // offset says.
        if (s.header >= kV4) {
            for (std::uint32_t m : s.compression == kFields ? Masks(s.bits) : std::vector<std::uint32_t>{0, 0, 0})
                Put32(a, m);
            Put32(a, 0);                     // alpha mask
            Put32(a, 0x73524742);            // sRGB
            a.append(QByteArray(48, '\0'));  // end points and gamma
            if (s.header == kV5) a.append(QByteArray(16, '\0'));
        }
    }
    if (separateMasks)
        for (std::uint32_t m : Masks(s.bits))
            Put32(a, m);
    for (int i = 0; i < Colours(s); ++i) {
        const QRgb c = PaletteColour(i);
        a.append(static_cast<char>(qBlue(c)));
        a.append(static_cast<char>(qGreen(c)));
        a.append(static_cast<char>(qRed(c)));
        if (entry == 4) a.append('\0');
    }
    return a;
}

// Palette index of pixel (x, y), y counted from the top.
int IndexAt(const Kind& s, int x, int y) { return (x + 2 * y) % Colours(s); }
// Within 5 x 3 pixels each channel stays between 0 and 200, so none wraps around.
QRgb TrueColourAt(int x, int y) { return qRgb(x * 50, y * 80, 200 - x * 10); }

// Uncompressed rows, bottom-up, padded to 4 bytes.
QByteArray Rows(const Kind& s)
{
    QByteArray rows;
    for (int y = kH - 1; y >= 0; --y) {
        QByteArray row;
        std::uint32_t acc = 0;
        int accBits = 0;
        for (int x = 0; x < kW; ++x) {
            if (s.bits <= 8) {
                // The leftmost pixel ends up in the highest bits of the byte. At 4 bits the top
                // row has indexes 0 1 2 3 4, which gives the bytes 0x01 and 0x23 and leaves the 4
                // over.
                acc = acc << s.bits | static_cast<std::uint32_t>(IndexAt(s, x, y));
                accBits += s.bits;
                // The depths here, 1, 4 and 8, divide 8, so the count meets 8 exactly and no index
                // is split between two bytes.
                if (accBits == 8) {
                    row.append(static_cast<char>(acc));
                    acc = 0;
                    accBits = 0;
                }
                continue;
            }
            const QRgb c = TrueColourAt(x, y);
            if (s.bits == 16) {
                // Each channel loses its low three bits: (50, 0, 190) becomes 6, 0 and 23, packed
                // as 0x1817.
                Put16(row, (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3);
            } else {
                row.append(static_cast<char>(qBlue(c)));
                row.append(static_cast<char>(qGreen(c)));
                row.append(static_cast<char>(qRed(c)));
                if (s.bits == 32) row.append('\0');
            }
        }
        // An unfinished byte is moved up so that its pixels sit in the high bits: the leftover
        // index 4 becomes 0x40.
        if (accBits > 0) row.append(static_cast<char>(acc << (8 - accBits)));
        while (row.size() % 4 != 0)
            row.append('\0');
        rows += row;
    }
    return rows;
}

// An RLE stream for the 5 x 3 picture
//   top     0 0 3 0 0     (a delta skips two pixels, the end-of-bitmap the rest)
//           2 2 2 2 2     (one encoded run)
//   bottom  1 1 2 3 1     (an encoded run, then an absolute one)
// with the offsets in the stream where its absolute run and its delta begin.
struct Rle {
    QByteArray stream;
    int absoluteAt;
    int deltaAt;
};

Rle RleStream(int compression)
{
    const bool four = compression == kRle4;
    Rle r;
    auto b = [&](int v) { r.stream.append(static_cast<char>(v)); };
    // An encoded run is a count and a value. In RLE4 the value byte holds two indexes used in
    // turn, so 0x11 gives index 1 for both pixels.
    b(2), b(four ? 0x11 : 1);
    r.absoluteAt = static_cast<int>(r.stream.size());
    // A 0 and then a count of 3 or more opens an absolute run. The indexes 2, 3, 1 follow, two to
    // a byte in RLE4 and one in RLE8, filled up with zeros to an even number of bytes.
    if (four)
        b(0), b(3), b(0x23), b(0x10);
    else
        b(0), b(3), b(2), b(3), b(1), b(0);
    b(0), b(0);
    b(5), b(four ? 0x22 : 2);
    b(0), b(0);
    // This is 12 for RLE4 and 14 for RLE8, whose absolute run is two bytes longer.
    r.deltaAt = static_cast<int>(r.stream.size());
    // 0 2 is a delta, followed by the columns to move right and the rows to move up, here 2 and 0.
    b(0), b(2), b(2), b(0);
    b(1), b(four ? 0x30 : 3);
    b(0), b(1);
    return r;
}

// The top row comes first here, unlike in the stream. The zeros in it are pixels that the stream
// never writes, so a reader has to give them palette entry 0.
const int kRleImage[kH][kW] = {{0, 0, 3, 0, 0}, {2, 2, 2, 2, 2}, {1, 1, 2, 3, 1}};

QRgb Expected(const Kind& s, int x, int y)
{
    if (s.compression == kRle4 || s.compression == kRle8) return PaletteColour(kRleImage[y][x]);
    return s.bits <= 8 ? PaletteColour(IndexAt(s, x, y)) : TrueColourAt(x, y);
}

struct Cut {
    std::string what;
    qint64 keep;  // bytes of the file kept
};

class BmpFile : public PictureFileTest {
protected:
    // A 1 x 1 picture held before every load that must fail.
    void LoadKnown(Bitmap& b)
    {
        const Kind s{"", kInfo, 24, kRgb};
        QByteArray px;
        // Blue, green, red and one byte of row padding. The explicit length keeps the zero byte,
        // at which a plain C string would end.
        px.append("\x11\x22\x33\0", 4);
        QByteArray one = Head(s, 4, 1, 1) + px;
        b.LoadFromFile(Write("known.bmp", one));
    }

    static void ExpectKnown(const Bitmap& b)
    {
        ASSERT_EQ(b.Width(), 1);
        ASSERT_EQ(b.Height(), 1);
        EXPECT_EQ(b.canvas().Pixel(0, 0), qRgb(0x33, 0x22, 0x11));
    }
};

// The next two tests both run through this table, so a row added here is loaded whole and also cut
// short.
const Kind kKinds[] = {
    {"core 1 bit", kCore, 1, kRgb},
    {"core 4 bits", kCore, 4, kRgb},
    {"core 8 bits", kCore, 8, kRgb},
    {"core 24 bits", kCore, 24, kRgb},
    {"info 1 bit", kInfo, 1, kRgb},
    {"info 4 bits", kInfo, 4, kRgb},
    {"info 8 bits", kInfo, 8, kRgb},
    {"info 16 bits", kInfo, 16, kRgb},
    {"info 24 bits", kInfo, 24, kRgb},
    {"info 32 bits", kInfo, 32, kRgb},
    {"info 16 bit fields", kInfo, 16, kFields},
    {"info 32 bit fields", kInfo, 32, kFields},
    {"V4 24 bits", kV4, 24, kRgb},
    {"V4 16 bit fields", kV4, 16, kFields},
    {"V4 32 bit fields", kV4, 32, kFields},
    {"V5 8 bits", kV5, 8, kRgb},
    {"V5 32 bit fields", kV5, 32, kFields},
    {"info RLE8", kInfo, 8, kRle8},
    {"info RLE4", kInfo, 4, kRle4},
    {"V5 RLE8", kV5, 8, kRle8},
};

TEST_F(BmpFile, WholePicturesLoadInEveryDepthAndCompression)
{
    for (const Kind& s : kKinds) {
        SCOPED_TRACE(s.what);
        const bool rle = s.compression == kRle8 || s.compression == kRle4;
        const QByteArray pixels = rle ? RleStream(s.compression).stream : Rows(s);
        Bitmap b;
        b.LoadFromFile(Write("whole.bmp", Head(s, pixels.size()) + pixels));
        ASSERT_EQ(b.Width(), kW);
        ASSERT_EQ(b.Height(), kH);
        if (s.bits == 16) continue;  // five bits a colour do not come back exactly
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                EXPECT_EQ(b.canvas().Pixel(x, y), Expected(s, x, y)) << x << "," << y;
    }
}

TEST_F(BmpFile, PicturesCutShortAreRefusedAndThePreviousOneStays)
{
    for (const Kind& s : kKinds) {
        const bool rle = s.compression == kRle8 || s.compression == kRle4;
        const Rle r = RleStream(s.compression);
        const QByteArray pixels = rle ? r.stream : Rows(s);
        const QByteArray head = Head(s, pixels.size());
        const QByteArray whole = head + pixels;
        // For "info 8 bits" the headers and 6 palette entries take 14 + 40 + 24 = 78 bytes and the
        // pixels 3 rows of 8, 102 in all, so the cuts keep 14, 54, 78, 90 and 101 bytes.
        std::vector<Cut> cuts = {
            {"only the file header", 14},         {"header without its palette or masks", 14 + s.header},
            {"no pixels", head.size()},           {"half the pixels", head.size() + pixels.size() / 2},
            {"one byte short", whole.size() - 1},
        };
        if (rle) {
            cuts.push_back({"no end-of-bitmap", whole.size() - 2});
            // Three bytes of the absolute run are its 0, its count and one byte of data; three
            // bytes of the delta leave out its second distance.
            cuts.push_back({"an absolute run past the end", head.size() + r.absoluteAt + 3});
            cuts.push_back({"a delta past the end", head.size() + r.deltaAt + 3});
        }
        for (const Cut& c : cuts) {
            // Without palette or masks, the cut right after the header would only repeat the one
            // without pixels.
            if (c.keep >= whole.size() || (c.keep == 14 + s.header && s.bits > 8 && s.compression != kFields))
                continue;  // nothing of that kind to cut off
            SCOPED_TRACE(std::string(s.what) + ", " + c.what);
            Bitmap b;
            LoadKnown(b);
            EXPECT_THROW(b.LoadFromFile(Write("cut.bmp", whole.left(c.keep))), EInvalidPictureError);
            ExpectKnown(b);
        }
    }
}

TEST_F(BmpFile, AStreamWithoutItsEndMarkIsRefusedEvenWhenEveryPixelIsThere)
{
    // Every row ends with an end-of-line, but the end-of-bitmap never comes.
    const Kind s{"", kInfo, 8, kRle8};
    QByteArray stream;
    // 5 1 fills a row with index 1 and 0 0 ends it.
    for (int y = 0; y < kH; ++y)
        stream += QByteArray("\x05\x01\x00\x00", 4);
    Bitmap b;
    LoadKnown(b);
    EXPECT_THROW(b.LoadFromFile(Write("open.bmp", Head(s, stream.size()) + stream)), EInvalidPictureError);
    ExpectKnown(b);
    // With 0 1 added the same rows must load, which shows that the missing mark was the reason for
    // the refusal.
    stream += QByteArray("\x00\x01", 2);
    b.LoadFromFile(Write("closed.bmp", Head(s, stream.size()) + stream));
    EXPECT_EQ(b.canvas().Pixel(4, 0), PaletteColour(1));
}

TEST_F(BmpFile, ReadsNoMoreThanTheHeaderSays)
{
    // Sparse files of 3 GB: a small picture at their start, a stream of end-of-lines
    // that never ends, and a header promising more than any picture may hold.
    const qint64 huge = qint64{3} << 30;
    const Kind rgb{"", kInfo, 24, kRgb};
    const QByteArray rows = Rows(rgb);
    const QString big = Write("big.bmp", Head(rgb, rows.size()) + rows);
    ASSERT_TRUE(QFile::resize(big, huge));
    const Kind rle{"", kInfo, 8, kRle8};
    const QString endless = Write("endless.bmp", Head(rle, 0));
    // The added bytes read as zeros, and each pair 0 0 is one more end-of-line.
    ASSERT_TRUE(QFile::resize(endless, huge));
    // At 24 bits this size would need 60000 * 180000 bytes, 10.8 billion, far more than even the
    // enlarged file holds.
    const QString vast = Write("vast.bmp", Head(rgb, 0, 60000, 60000));
    ASSERT_TRUE(QFile::resize(vast, huge));

    const qint64 before = BytesRead();
    Bitmap b;
    b.LoadFromFile(big);
    EXPECT_EQ(b.Width(), kW);
    EXPECT_EQ(b.canvas().Pixel(0, 0), TrueColourAt(0, 0));
    EXPECT_THROW(b.LoadFromFile(endless), EInvalidPictureError);
    EXPECT_THROW(b.LoadFromFile(vast), EInvalidPictureError);
    // A negative starting count turns this check off. Otherwise the three loads together must stay
    // under 1 << 20, about a million.
    if (before >= 0) {
        EXPECT_LT(BytesRead() - before, 1 << 20);
    }
}

TEST_F(BmpFile, AStreamFarLongerThanItsPictureIsRefused)
{
    // Ten thousand end-of-lines for three rows: no encoder writes that.
    const Kind s{"", kInfo, 8, kRle8};
    QByteArray stream;
    for (int i = 0; i < 10000; ++i)
        stream += QByteArray("\x00\x00", 2);
    // The stream does have its end mark, so a missing one cannot be the reason for the refusal.
    stream += QByteArray("\x00\x01", 2);
    Bitmap b;
    LoadKnown(b);
    EXPECT_THROW(b.LoadFromFile(Write("long.bmp", Head(s, stream.size()) + stream)), EInvalidPictureError);
    ExpectKnown(b);
}

}  // namespace
