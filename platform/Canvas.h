#pragma once

// The canvas of an off-screen picture: plain and masked copies between
// rectangles of equal size, a pen, a brush and text, on a QImage in
// Format_RGB32. Colours are given as the game writes them, $00BBGGRR.

#include <QImage>
#include <QRgb>
#include <QString>

#include <cstdint>

using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clTeal = 0x808000;

// $00BBGGRR to the 0xFFRRGGBB pixel of an RGB32 image, and back.
constexpr QRgb ColorToRgb(TColor c) { return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); }
constexpr TColor RgbToColor(QRgb p) { return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16); }

// Left and top inclusive, right and bottom exclusive.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    constexpr std::int32_t Width() const { return Right - Left; }
    constexpr std::int32_t Height() const { return Bottom - Top; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect Rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    return TRect{left, top, right, bottom};
}

// copy: dest := src; AND: dest := dest AND src; paint: dest := dest OR src.
enum class TCopyMode { cmSrcCopy, cmSrcAnd, cmSrcPaint };

enum class TBrushStyle { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

struct TFont {
    QString Name = QStringLiteral("MS Sans Serif");
    int Size = 8;  // points at 96 pixels per inch
    TColor Color = clBlack;
    bool Bold = false;
    bool Italic = false;
};

class Bitmap;

class Canvas {
public:
    explicit Canvas(QImage& image) : img(&image) {}
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    TCopyMode CopyMode = TCopyMode::cmSrcCopy;
    TPen Pen;
    TBrush Brush;
    TFont Font;

    // Copies source's srcRect onto dest in CopyMode. Both rectangles must
    // have the same size. Pixels that fall outside either picture are left
    // alone: the destination keeps what it had there.
    void CopyRect(const TRect& dest, const Canvas& source, const TRect& srcRect);
    // The whole of a picture with its top-left corner at (x, y), in CopyMode.
    void Draw(int x, int y, const Bitmap& picture);
    void Draw(int x, int y, const Canvas& picture);

    void MoveTo(int x, int y);
    // Draws from the pen position to (x, y), the end point excluded, and
    // moves the pen there.
    void LineTo(int x, int y);
    int PenX() const { return penX; }
    int PenY() const { return penY; }

    // Fills (left, top)-(right, bottom) with the brush unless it is clear,
    // then outlines it with the pen.
    void Rectangle(int left, int top, int right, int bottom);
    // Fills with the brush colour, without an outline.
    void FillRect(const TRect& r);

    // Text with its cell's top-left corner at (x, y); a solid brush fills the
    // cell behind it. Needs a QGuiApplication for the fonts.
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;

    QRgb Pixel(int x, int y) const;
    void SetPixel(int x, int y, QRgb value);

    int Width() const { return img->width(); }
    int Height() const { return img->height(); }
    QImage& Image() { return *img; }
    const QImage& Image() const { return *img; }

private:
    void WidePenLine(int x0, int y0, int x1, int y1);
    void ThinPenLine(int x0, int y0, int x1, int y1);

    QImage* img;
    int penX = 0;
    int penY = 0;
};
