#include "platform/BmpFile.h"

#include "platform/FileRead.h"

#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <vector>

namespace {

[[noreturn]] void Invalid() { throw EInvalidPictureError("Bitmap image is not valid"); }

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

constexpr qint64 kFileHeader = 14;
constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kV5Header = 124;
// Enough for the largest header, its colour masks and a 256-colour palette.
constexpr qint64 kHeadRead = 2048;

std::uint32_t U16(const QByteArray& d, qint64 at)
{
    return static_cast<std::uint8_t>(d[at]) | static_cast<std::uint32_t>(static_cast<std::uint8_t>(d[at + 1])) << 8;
}

std::uint32_t U32(const QByteArray& d, qint64 at) { return U16(d, at) | U16(d, at + 2) << 16; }

struct Header {
    qint64 width = 0;
    qint64 height = 0;  // rows, whichever way they run
    std::uint32_t bits = 0;
    std::uint32_t compression = kRgb;
    qint64 colours = 0;
    qint64 paletteAt = 0;
    int paletteEntry = 4;
    qint64 dataStart = 0;

    bool Rle() const { return compression == kRle8 || compression == kRle4; }
    // Uncompressed: where the last row ends.
    qint64 PixelsEnd() const { return dataStart + (width * bits + 31) / 32 * 4 * height; }
};

// The header as the file's first bytes give it; `head` holds all of the file or at least kHeadRead bytes.
Header ReadHeader(const QByteArray& head)
{
    if (head.size() < kFileHeader + 4 || head[0] != 'B' || head[1] != 'M') Invalid();
    const std::uint32_t headerSize = U32(head, 14);
    if (headerSize != kCoreHeader && (headerSize < kInfoHeader || headerSize > kV5Header)) Invalid();
    if (head.size() < kFileHeader + headerSize) Invalid();
    Header h;
    std::uint32_t planes;
    qint64 colourCount = 0;
    qint64 masks = 0;
    if (headerSize == kCoreHeader) {
        h.width = static_cast<std::int16_t>(U16(head, 18));
        h.height = static_cast<std::int16_t>(U16(head, 20));
        planes = U16(head, 22);
        h.bits = U16(head, 24);
        h.paletteEntry = 3;
    } else {
        h.width = static_cast<std::int32_t>(U32(head, 18));
        h.height = static_cast<std::int32_t>(U32(head, 22));
        planes = U16(head, 26);
        h.bits = U16(head, 28);
        h.compression = U32(head, 30);
        colourCount = U32(head, 46);
        // The plain info header keeps the three colour masks after itself.
        if (headerSize == kInfoHeader && h.compression == kBitFields) masks = 12;
    }
    // A picture of no width or height would never end a tiling loop.
    const bool topDown = h.height < 0;
    h.height = std::abs(h.height);
    const std::vector<std::uint32_t> depths = {1, 4, 8, 16, 24, 32};
    if (planes != 1 || h.width <= 0 || h.height == 0 || std::find(depths.begin(), depths.end(), h.bits) == depths.end())
        Invalid();
    switch (h.compression) {
    case kRgb: break;
    case kRle8:
        if (h.bits != 8 || topDown) Invalid();
        break;
    case kRle4:
        if (h.bits != 4 || topDown) Invalid();
        break;
    case kBitFields:
        if (h.bits != 16 && h.bits != 32) Invalid();
        break;
    default: Invalid();
    }
    // Beyond what the picture reader would decode anyway: refused before its pixels are read.
    const qint64 limit = static_cast<qint64>(QImageReader::allocationLimit()) * 1024 * 1024;
    if (h.width * h.height > (limit > 0 ? limit / 4 : qint64{1} << 40)) Invalid();
    if (h.bits <= 8) {
        h.colours = colourCount != 0 ? colourCount : qint64{1} << h.bits;
        if (h.colours > 256) Invalid();
    }
    h.paletteAt = kFileHeader + headerSize + masks;
    const qint64 paletteEnd = h.paletteAt + h.colours * h.paletteEntry;
    if (head.size() < paletteEnd) Invalid();
    h.dataStart = std::max<qint64>(U32(head, 10), paletteEnd);
    return h;
}

// Walks the RLE stream in `data` from the header's data start. Returns where
// its end-of-bitmap mark ends, or -1 when `data` ends before it. With `out`,
// also draws the pixels into it (rows bottom-up, as the stream gives them).
qint64 WalkRle(const QByteArray& data, const Header& h, QImage* out)
{
    const bool four = h.compression == kRle4;
    qint64 x = 0, y = 0;
    const auto put = [&](std::uint8_t index) {
        if (out && x < h.width && y < h.height) out->scanLine(static_cast<int>(h.height - 1 - y))[x] = index;
        ++x;
    };
    qint64 at = h.dataStart;
    const auto have = [&](qint64 n) { return n <= data.size() - at; };
    while (have(2)) {
        const auto count = static_cast<std::uint8_t>(data[at]);
        const auto value = static_cast<std::uint8_t>(data[at + 1]);
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return at;
        } else if (value == 2) {
            if (!have(2)) return -1;
            x += static_cast<std::uint8_t>(data[at]);
            y += static_cast<std::uint8_t>(data[at + 1]);
            at += 2;
        } else {
            qint64 bytes = four ? (value + 1) / 2 : value;
            bytes += bytes % 2;  // absolute runs end on a 16-bit boundary
            if (!have(bytes)) return -1;
            for (int i = 0; i < value; ++i) {
                const auto b = static_cast<std::uint8_t>(data[at + (four ? i / 2 : i)]);
                put(four ? (i % 2 == 0 ? b >> 4 : b & 0x0F) : b);
            }
            at += bytes;
        }
    }
    return -1;
}

QImage DecodeRle(const QByteArray& data, const Header& h)
{
    QImage image(static_cast<int>(h.width), static_cast<int>(h.height), QImage::Format_Indexed8);
    if (image.isNull()) Invalid();
    // Every index has a colour, so pixels outside the palette come out black, never undefined.
    QList<QRgb> table(256, qRgb(0, 0, 0));
    for (qint64 i = 0; i < h.colours; ++i) {
        const qint64 at = h.paletteAt + i * h.paletteEntry;
        table[i] = qRgb(static_cast<std::uint8_t>(data[at + 2]), static_cast<std::uint8_t>(data[at + 1]),
                        static_cast<std::uint8_t>(data[at]));
    }
    image.setColorTable(table);
    image.fill(0);
    WalkRle(data, h, &image);
    return image;
}

}  // namespace

QImage ReadBmpFile(const QString& fileName)
{
    QFile file(fileName);
    OpenForReading(file);
    const qint64 size = file.size();
    QByteArray data;
    const auto readUpTo = [&](qint64 n) {
        n = std::min(n, size);
        const qint64 had = data.size();
        if (n <= had) return;
        // Read in place: a picture's bytes are never held twice.
        data.resize(n);
        if (file.read(data.data() + had, n - had) != n - had) Invalid();  // the file shrank while being read
    };
    readUpTo(kHeadRead);
    const Header h = ReadHeader(data);

    if (h.Rle()) {
        // A sane encoder spends at most two bytes a pixel and two a row: a longer stream
        // is not this picture's.
        const qint64 longest = 2 * h.width * h.height + 4 * h.height + 4;
        qint64 end;
        while ((end = WalkRle(data, h, nullptr)) < 0) {
            if (data.size() >= size || data.size() - h.dataStart > longest) Invalid();
            readUpTo(std::min(2 * data.size(), h.dataStart + longest + 2));
        }
        data.truncate(end);
        return DecodeRle(data, h);
    }

    const qint64 needed = h.PixelsEnd();
    if (needed > size) Invalid();
    readUpTo(needed);
    data.truncate(needed);
    QImage picture;
    if (!picture.loadFromData(data, "BMP") || picture.width() <= 0 || picture.height() <= 0) Invalid();
    return picture;
}
