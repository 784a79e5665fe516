/*
 * Checks what Canvas leaves in the pixels of a Bitmap when it copies and combines pictures, clips,
 * draws shapes and lines, and writes text. A test typically fills a bitmap with a background
 * colour, draws through the canvas that the bitmap hands out and reads single pixels back, so that
 * it sees both what was drawn and what had to stay untouched. CopyMode, Brush, Pen and Font are
 * state of the canvas and must be set before the drawing call they are meant for. The text tests
 * also need a QGuiApplication, which their fixture creates if there is none.
 */
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// The two colours differ in each channel, so an untouched pixel cannot pass for a copied one.
constexpr QRgb kDest = 0xFF102030;
constexpr QRgb kSrc = 0xFFA0B0C0;

// Every pixel of b equal to v?
bool AllPixels(const Bitmap& b, QRgb v)
{
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.canvas().Pixel(x, y) != v) return false;
    return true;
}

// Writes to the image directly, so that preparing a test does not depend on the drawing code it
// checks.
void Fill(Bitmap& b, QRgb v) { b.Image().fill(v); }

struct RasterCase {
    QRgb dest;
    QRgb src;
    QRgb copy;
    QRgb andResult;
    QRgb paint;
};

TEST(CanvasRaster, CopyAndPaintAreExactBitForBit)
{
    // Worked by hand for the fifth row: 808000 AND 00FF80 is 008000, and OR gives 80FF80. Both top
    // bytes are 0xFF, so AND and OR leave the result opaque.
    const RasterCase cases[] = {
        {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF},
        {0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000, 0xFFFFFFFF},
        {0xFFFFFFFF, 0xFF123456, 0xFF123456, 0xFF123456, 0xFFFFFFFF},
        {0xFF0F0F0F, 0xFFF0F0F0, 0xFFF0F0F0, 0xFF000000, 0xFFFFFFFF},
        {0xFF808000, 0xFF00FF80, 0xFF00FF80, 0xFF008000, 0xFF80FF80},
        {0xFFA5A5A5, 0xFF5AFFA5, 0xFF5AFFA5, 0xFF00A5A5, 0xFFFFFFA5},
        {0xFF010203, 0xFF030201, 0xFF030201, 0xFF010201, 0xFF030203},
    };
    // Pairs each copy mode with the member that holds its expected colour, so one loop can check
    // all three through c.*expected.
    const std::pair<TCopyMode, QRgb RasterCase::*> modes[] = {
        {TCopyMode::cmSrcCopy, &RasterCase::copy},
        {TCopyMode::cmSrcAnd, &RasterCase::andResult},
        {TCopyMode::cmSrcPaint, &RasterCase::paint},
    };
    for (const auto& c : cases) {
        for (const auto& [mode, expected] : modes) {
            // New bitmaps in each round, because the copy changes dest and the next mode must
            // start from the plain colours.
            Bitmap dest(3, 2);
            Bitmap src(3, 2);
            Fill(dest, c.dest);
            Fill(src, c.src);
            dest.canvas().CopyMode = mode;
            dest.canvas().CopyRect(Rect(0, 0, 3, 2), src.canvas(), Rect(0, 0, 3, 2));
            EXPECT_TRUE(AllPixels(dest, c.*expected)) << std::hex << "dest " << c.dest << " src " << c.src << " mode "
                                                      << static_cast<int>(mode) << " got " << dest.canvas().Pixel(0, 0);
        }
    }
}

TEST(CanvasRaster, MaskedDrawingKeepsDestinationWhereMaskIsWhite)
{
    // (dest AND mask) OR image with a mask white on the left, black on the right.
    Bitmap dest(2, 1);
    Fill(dest, kDest);
    Bitmap mask(2, 1);
    mask.canvas().SetPixel(0, 0, 0xFFFFFFFF);
    mask.canvas().SetPixel(1, 0, 0xFF000000);
    Bitmap image(2, 1);
    image.canvas().SetPixel(0, 0, 0xFF000000);
    image.canvas().SetPixel(1, 0, kSrc);
    // AND has to come first. On the left, white keeps kDest and the black image adds nothing; on
    // the right, black clears the pixel so that OR can put kSrc there. OR into a pixel not yet
    // cleared would mix the two colours.
    dest.canvas().CopyMode = TCopyMode::cmSrcAnd;
    dest.canvas().Draw(0, 0, mask);
    dest.canvas().CopyMode = TCopyMode::cmSrcPaint;
    dest.canvas().Draw(0, 0, image);
    EXPECT_EQ(dest.canvas().Pixel(0, 0), kDest);
    EXPECT_EQ(dest.canvas().Pixel(1, 0), kSrc);
}

class CanvasCopy : public ::testing::Test {
protected:
    // Source pixel (x, y) holds a value of its own, so a wrong offset shows.
    static QRgb SrcValue(int x, int y) { return 0xFF000000u | static_cast<QRgb>(x << 8 | y); }

    void SetUp() override
    {
        Fill(dest, kDest);
        for (int y = 0; y < src.Height(); ++y)
            for (int x = 0; x < src.Width(); ++x)
                src.canvas().SetPixel(x, y, SrcValue(x, y));
    }

    // What CopyRect(destR, src, srcR) must leave at destination pixel (x, y).
    QRgb Expected(const TRect& destR, const TRect& srcR, int x, int y) const
    {
        // Goes back from a destination pixel to its source: with destR starting at (2, 1) and srcR
        // at (1, 1), pixel (3, 2) comes from (2, 2).
        const int sx = x - destR.Left + srcR.Left;
        const int sy = y - destR.Top + srcR.Top;
        // Right and Bottom are exclusive. A pixel outside destR, or one whose source lies outside
        // src, keeps the background.
        const bool inDest = x >= destR.Left && x < destR.Right && y >= destR.Top && y < destR.Bottom;
        const bool inSrc = sx >= 0 && sy >= 0 && sx < src.Width() && sy < src.Height();
        return inDest && inSrc ? SrcValue(sx, sy) : kDest;
    }

    // Looks at the whole destination and not just at destR, so a write beside the rectangle is
    // found as well.
    void Check(const TRect& destR, const TRect& srcR)
    {
        dest.canvas().CopyRect(destR, src.canvas(), srcR);
        for (int y = 0; y < dest.Height(); ++y)
            for (int x = 0; x < dest.Width(); ++x)
                ASSERT_EQ(dest.canvas().Pixel(x, y), Expected(destR, srcR, x, y)) << "at " << x << "," << y;
    }

    // The source is smaller in both directions, so a rectangle that fits the destination can still
    // reach past the source.
    Bitmap dest{10, 8};
    Bitmap src{6, 5};
};

TEST_F(CanvasCopy, InsideBothPictures) { Check(Rect(2, 1, 6, 4), Rect(1, 1, 5, 4)); }

// Clipping must move the start in the source too: destination (0, 0) gets source pixel (2, 3), not
// (0, 0).
TEST_F(CanvasCopy, ClipsAtDestinationEdges) { Check(Rect(-2, -3, 4, 2), Rect(0, 0, 6, 5)); }

// Of the 6 x 5 block only columns 7 to 9 and rows 5 to 7 fit into the 10 x 8 destination.
TEST_F(CanvasCopy, ClipsAtDestinationRightAndBottom) { Check(Rect(7, 5, 13, 10), Rect(0, 0, 6, 5)); }

// Source columns 0 to 5 land on 2 to 7 and rows 0 to 4 on 1 to 5; the border around them stays
// kDest.
TEST_F(CanvasCopy, NeverReadsOutsideTheSource)
{
    // The source rectangle reaches past all four edges of the smaller source.
    Check(Rect(0, 0, 10, 8), Rect(-2, -1, 8, 7));
}

TEST_F(CanvasCopy, WhollyOutsideChangesNothing)
{
    // The first copy starts just past the 6 source columns, the second just past the 10 of the
    // destination. The second relies on the first having left dest unchanged.
    Check(Rect(0, 0, 3, 3), Rect(6, 0, 9, 3));
    Check(Rect(10, 0, 13, 3), Rect(0, 0, 3, 3));
}

TEST(CanvasCopyRules, UnequalSizesAreRefused)
{
    Bitmap a(4, 4);
    Bitmap b(4, 4);
    // CopyRect does not scale, so a width of 3 onto a width of 2 throws, even though the heights
    // agree.
    EXPECT_THROW(a.canvas().CopyRect(Rect(0, 0, 2, 2), b.canvas(), Rect(0, 0, 3, 2)), std::invalid_argument);
}

TEST(CanvasCopyRules, EmptySourceLeavesDestination)
{
    // A Bitmap made without a size; Draw and CopyRect must both take its canvas and do nothing.
    Bitmap empty;
    Bitmap dest(4, 4);
    Fill(dest, kDest);
    dest.canvas().Draw(0, 0, empty);
    dest.canvas().CopyRect(Rect(0, 0, 4, 4), empty.canvas(), Rect(0, 0, 4, 4));
    EXPECT_TRUE(AllPixels(dest, kDest));
}

TEST(CanvasCopyRules, OverlappingCopyWithinOnePicture)
{
    Bitmap b(3, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            b.canvas().SetPixel(x, y, 0xFF000000u | static_cast<QRgb>(y * 16 + x));
    // Rows 0..2 move one down, as one block and as a narrower area.
    b.canvas().CopyRect(Rect(0, 1, 3, 4), b.canvas(), Rect(0, 0, 3, 3));
    // Row y must hold what row y - 1 held before. Copying from the top down would read rows
    // already overwritten and spread row 0 over all of them.
    for (int y = 1; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(b.canvas().Pixel(x, y), 0xFF000000u | static_cast<QRgb>((y - 1) * 16 + x));
    b.canvas().CopyRect(Rect(1, 1, 3, 4), b.canvas(), Rect(1, 0, 3, 3));
    // After two moves down, row 3 has the original row 1, which is 16 + 2 = 18 in column 2.
    for (int y = 2; y < 4; ++y)
        EXPECT_EQ(b.canvas().Pixel(2, y), 0xFF000000u | static_cast<QRgb>((y - 2) * 16 + 2));
}

TEST(CanvasCopyRules, OverlappingMaskedCopyAlongOneRowReadsTheSourceAsItWas)
{
    // One bit per pixel, so a pixel combined with an already combined neighbour shows it.
    for (const TCopyMode mode : {TCopyMode::cmSrcAnd, TCopyMode::cmSrcPaint}) {
        // Shifts of -1 and 1 overlap the source by four columns, from opposite sides, so no single
        // direction of copying suits both. With -5 the target is columns 0 to 4, beside the source
        // without overlap.
        for (const int shift : {-1, 1, -5}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(mode)) + " shift " + std::to_string(shift));
            Bitmap b(12, 1);
            QRgb before[12];
            for (int x = 0; x < 12; ++x) {
                const QRgb bit = 1u << x;
                // For OR pixel x has only bit x set, for AND only bit x cleared; x stays below 12,
                // well within the 24 colour bits. A correct result involves two bits: OR with
                // shift 1 makes pixel 7 equal to 0x80 | 0x40 = 0xC0. A third bit would mean that a
                // changed neighbour was read.
                before[x] = 0xFF000000u | (mode == TCopyMode::cmSrcAnd ? 0xFFFFFFu & ~bit : bit);
                b.canvas().SetPixel(x, 0, before[x]);
            }
            b.canvas().CopyMode = mode;
            // Source columns 5..9 (or shifted) onto 5 + shift .. 9 + shift.
            b.canvas().CopyRect(Rect(5 + shift, 0, 10 + shift, 1), b.canvas(), Rect(5, 0, 10, 1));
            for (int x = 0; x < 12; ++x) {
                QRgb want = before[x];
                if (x >= 5 + shift && x < 10 + shift)
                    want = mode == TCopyMode::cmSrcAnd ? before[x] & before[x - shift] : before[x] | before[x - shift];
                EXPECT_EQ(b.canvas().Pixel(x, 0), want) << "at " << x;
            }
        }
    }
}

TEST(CanvasCopyRules, DrawUsesTheCopyModeAtAPoint)
{
    Bitmap dest(5, 5);
    Fill(dest, 0xFF0000FF);
    Bitmap pic(2, 2);
    Fill(pic, 0xFFFF0000);
    dest.canvas().CopyMode = TCopyMode::cmSrcPaint;
    dest.canvas().Draw(4, 4, pic);  // only (4, 4) lies inside
    EXPECT_EQ(dest.canvas().Pixel(4, 4), 0xFFFF00FFu);
    EXPECT_EQ(dest.canvas().Pixel(3, 4), 0xFF0000FFu);
    EXPECT_EQ(dest.canvas().Pixel(4, 3), 0xFF0000FFu);
}

TEST(CanvasColors, TheGameWritesColoursAsBgr)
{
    // Red is in the low byte of such a colour, so 0x123456 means red 0x56, green 0x34 and blue
    // 0x12, the reverse of QRgb.
    EXPECT_EQ(ColorToRgb(clTeal), qRgb(0, 128, 128));
    EXPECT_EQ(ColorToRgb(clRed), qRgb(255, 0, 0));
    EXPECT_EQ(ColorToRgb(0x123456), qRgb(0x56, 0x34, 0x12));
    EXPECT_EQ(RgbToColor(qRgb(0x56, 0x34, 0x12)), 0x123456u);
}

TEST(CanvasShapes, RectangleWithDefaultPenFillsAndFrames)
{
    Bitmap b(8, 6);
    Fill(b, kDest);
    b.canvas().Brush.Style = TBrushStyle::bsSolid;
    b.canvas().Brush.Color = clTeal;
    // The right and bottom edges are exclusive, so the frame runs through column 7 and row 5. The
    // test sets no pen, which makes the black frame one pixel wide a check of the default.
    b.canvas().Rectangle(0, 0, 8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool frame = x == 0 || y == 0 || x == 7 || y == 5;
            ASSERT_EQ(b.canvas().Pixel(x, y), frame ? qRgb(0, 0, 0) : qRgb(0, 128, 128)) << x << "," << y;
        }
}

TEST(CanvasShapes, ClearBrushDrawsOnlyTheFrame)
{
    Bitmap b(6, 6);
    Fill(b, kDest);
    b.canvas().Brush.Style = TBrushStyle::bsClear;
    b.canvas().Pen.Color = clRed;
    // The frame covers 1 to 4 in both directions: (5, 5) lies outside it, and (2, 2) lies inside
    // but keeps the background.
    b.canvas().Rectangle(1, 1, 5, 5);
    EXPECT_EQ(b.canvas().Pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(b.canvas().Pixel(4, 4), qRgb(255, 0, 0));
    EXPECT_EQ(b.canvas().Pixel(2, 2), kDest);
    EXPECT_EQ(b.canvas().Pixel(5, 5), kDest);
    EXPECT_EQ(b.canvas().Pixel(0, 0), kDest);
}

TEST(CanvasShapes, ThinLineLeavesOutItsEndPoint)
{
    Bitmap b(10, 10);
    Fill(b, kDest);
    b.canvas().Pen.Color = clRed;
    b.canvas().MoveTo(2, 3);
    b.canvas().LineTo(6, 3);
    for (int x = 2; x < 6; ++x)
        EXPECT_EQ(b.canvas().Pixel(x, 3), qRgb(255, 0, 0)) << x;
    EXPECT_EQ(b.canvas().Pixel(6, 3), kDest);
    EXPECT_EQ(b.canvas().Pixel(1, 3), kDest);
    EXPECT_EQ(b.canvas().PenX(), 6);
    // The pen moved to (6, 3) although that pixel was left unpainted; this line starts there and
    // paints it, so joined lines leave no gap at the corner.
    b.canvas().LineTo(6, 7);
    for (int y = 3; y < 7; ++y)
        EXPECT_EQ(b.canvas().Pixel(6, y), qRgb(255, 0, 0)) << y;
    EXPECT_EQ(b.canvas().Pixel(6, 7), kDest);
}

TEST(CanvasShapes, WidePenCoversItsWidthAcrossTheLine)
{
    Bitmap b(40, 12);
    Fill(b, kDest);
    b.canvas().Pen.Color = clRed;
    b.canvas().Pen.Width = 3;
    b.canvas().MoveTo(5, 5);
    b.canvas().LineTo(30, 5);
    // A width of 3 around y = 5 means rows 4 to 6. The columns at the two ends are not checked,
    // which leaves the shape of the line ends open.
    for (int x = 6; x < 30; ++x)
        for (int y = 4; y <= 6; ++y)
            ASSERT_EQ(b.canvas().Pixel(x, y), qRgb(255, 0, 0)) << x << "," << y;
    for (int x = 6; x < 30; ++x) {
        EXPECT_EQ(b.canvas().Pixel(x, 3), kDest);
        EXPECT_EQ(b.canvas().Pixel(x, 7), kDest);
    }
}

class CanvasText : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // An application that already exists is used as it is, since Qt allows only one at a time.
        if (!QGuiApplication::instance()) {
            // QGuiApplication keeps referring to argc and argv for as long as it lives, so they
            // are static and not locals of this function.
            static int argc = 1;
            static char name[] = "tests_platform";
            static char* argv[] = {name, nullptr};
            app = std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    // Destroys only an application made by this fixture; with one from elsewhere app is empty and
    // reset does nothing.
    static void TearDownTestSuite() { app.reset(); }
    static inline std::unique_ptr<QGuiApplication> app;
};

TEST_F(CanvasText, DrawsInTheFontColourInsideItsCell)
{
    Bitmap b(120, 40);
    Fill(b, kDest);
    Canvas& c = b.canvas();
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 12;
    c.Font.Color = clRed;
    c.Brush.Style = TBrushStyle::bsClear;
    const QString text = QStringLiteral("Velmar");
    // The point given is the top left corner of the text's cell; the width and height asked for
    // next belong to the same text and font.
    c.TextOut(4, 3, text);
    const int w = c.TextWidth(text);
    const int h = c.TextHeight(text);
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    int red = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            const QRgb p = c.Pixel(x, y);
            const bool inCell = x >= 4 && x < 4 + w && y >= 3 && y < 3 + h;
            // Only pure red or the background may appear in the cell, so smoothed letters with
            // blended edges would fail here.
            if (!inCell)
                ASSERT_EQ(p, kDest) << "outside the cell at " << x << "," << y;
            else if (p == qRgb(255, 0, 0))
                ++red;
            else
                ASSERT_EQ(p, kDest) << "clear brush keeps the background at " << x << "," << y;
        }
    // Without this, a TextOut that drew nothing would pass all the checks above.
    EXPECT_GT(red, 20);
}

TEST_F(CanvasText, SolidBrushFillsTheCellBehindTheText)
{
    Bitmap b(120, 40);
    Fill(b, kDest);
    Canvas& c = b.canvas();
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Color = clBlack;
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = clWhite;
    c.TextOut(0, 0, QStringLiteral("Hi"));
    const int w = c.TextWidth(QStringLiteral("Hi"));
    const int h = c.TextHeight(QStringLiteral("Hi"));
    int white = 0;
    int black = 0;
    // A pixel of the cell that the brush missed would still be kDest and fail the check for black
    // or white.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = c.Pixel(x, y);
            white += p == qRgb(255, 255, 255);
            black += p == qRgb(0, 0, 0);
            ASSERT_TRUE(p == qRgb(255, 255, 255) || p == qRgb(0, 0, 0)) << x << "," << y;
        }
    EXPECT_GT(white, 0);
    EXPECT_GT(black, 0);
    // (w, h) touches the cell's last pixel at the corner, so this catches a fill that goes one
    // pixel too far both ways.
    EXPECT_EQ(c.Pixel(w, h), kDest);
}

}  // namespace
